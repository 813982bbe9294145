#pragma once
// The strip at the bottom of the game screen: four lines of which three
// show, a new line scrolling in from below, and a transient bottom line for
// the tooltips of dialog cells. One log for the whole program; it is not part
// of a session and keeps no history beyond its four lines.
#include <string>
#include <vector>

class MessageLog {
public:
    static constexpr unsigned wrapWidth = 60;
    static constexpr int lineCount = 4;

    // Wraps the text at 60 characters and pushes each line.
    void add(const std::string& text);
    // Every text added is handed to the echo too, whole (the tools print the
    // messages of a run); null for none.
    using Echo = void (*)(const std::string& text);
    void setEcho(Echo echo) { echo_ = echo; }
    void push(const std::string& line);
    // Shows a transient line (a tooltip) in the bottom row.
    void addColored(const std::string& text);
    // Takes the transient line away again.
    void reset();
    void setDirty() { dirty_ = true; }
    // Draws when something changed or a line is still scrolling in; whether
    // it drew.
    bool draw();

    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<int>& indents() const { return indents_; }
    bool transientShown() const { return transientShown_; }
    int scrollOffset() const { return scrollOffset_; }
    bool dirty() const { return dirty_; }
    int lineHeight() const { return lineHeight_; }

private:
    void fillIfEmpty();
    static int newIndent();

    std::vector<std::string> lines_;
    std::vector<int> indents_;
    bool transientShown_ = false;
    int scrollOffset_ = 0;
    bool dirty_ = true;
    int lineHeight_ = 16;
    Echo echo_ = nullptr;
};

// The program-wide log.
MessageLog& messageLog();
