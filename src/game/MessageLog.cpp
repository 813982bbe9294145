/*
 * Keeps a short list of text lines with one indent each, and draws them as a strip that scrolls
 * up. Added text is wrapped and pushed line by line, and every push drops the oldest line, so the
 * length stays constant. A transient line takes the bottom row until it is replaced by a push or
 * removed by reset. Changes set a dirty flag, which draw clears.
 */
#include "game/MessageLog.h"

#include "core/Font.h"
#include "core/ImageStore.h"
#include "core/Random.h"
#include "core/StringUtil.h"
#include "core/Tuning.h"

MessageLog& messageLog()
{
    static MessageLog log;
    return log;
}

int MessageLog::newIndent()
{
    return int(Random::globalRandInt(5));
}

void MessageLog::fillIfEmpty()
{
    if (!lines_.empty()) return;
    lines_.assign(lineCount, std::string());
    indents_ = {2, 4, 1, 3};
    dirty_ = true;
}

void MessageLog::add(const std::string& text)
{
    if (echo_) echo_(text);
    for (const std::string& line : splitLines(text, wrapWidth)) push(line);
}

void MessageLog::push(const std::string& line)
{
    dirty_ = true;
    fillIfEmpty();
    // A real message overwrites the transient line in place, so nothing moves up and no scroll
    // starts.
    if (transientShown_) {
        lines_.back() = line;
        indents_.back() = newIndent();
        transientShown_ = false;
        return;
    }
    lines_.push_back(line);
    indents_.push_back(newIndent());
    lines_.erase(lines_.begin());
    indents_.erase(indents_.begin());
    scrollOffset_ = lineHeight_;
}

void MessageLog::addColored(const std::string& text)
{
    fillIfEmpty();
    if (!transientShown_) {
        dirty_ = true;
        transientShown_ = true;
        lines_.push_back(text);
        indents_.push_back(newIndent());
        lines_.erase(lines_.begin());
        indents_.erase(indents_.begin());
        return;
    }
    if (lines_.back() != text) {
        lines_.back() = text;
        indents_.back() = newIndent();
        dirty_ = true;
    }
}

// Moves the lines back down and fills the top with a blank, because the line that addColored
// pushed out was not kept.
void MessageLog::reset()
{
    if (!transientShown_) return;
    lines_.insert(lines_.begin(), std::string());
    lines_.pop_back();
    indents_.insert(indents_.begin(), newIndent());
    indents_.pop_back();
    transientShown_ = false;
    dirty_ = true;
}

bool MessageLog::draw()
{
    if (!dirty_ && scrollOffset_ == 0) return false;
    dirty_ = false;
    const Coord pos = tuneMessageLogPos();
    const Coord size = tuneMessageLogSize();
    fillScreenRect(pos, size, 0, 0, 0, 0);
    setClipRect(pos.x, pos.y, size.x, size.y);
    for (int step = 0; step < 2; ++step)
        if (scrollOffset_ > 0) --scrollOffset_;
    const int n = int(lines_.size());
    for (int i = 0; i < n; ++i) {
        int indent = i + 1 < n ? indents_[i + 1] : 0;
        int x = 10 + indent;
        // At rest the first line lies wholly above the strip and is clipped; while scrolling, its
        // lower part still shows as it leaves.
        int y = pos.y - lineHeight_ - 2 + i * lineHeight_ + scrollOffset_;
        int colour = 3;
        if (i == n - 1) {
            if (scrollOffset_ > 0) colour = 6;
            if (transientShown_) colour = 2;
        }
        drawText(Coord(x, y, 0), lines_[i], colour, 16);
    }
    markDirtyCells(pos.x, pos.y, size.x, size.y, 1);
    resetClipRect();
    return true;
}
