#include "game/SequenceMatcher.h"

void SequenceMatcher::add(unsigned row, int value)
{
    // A row number beyond the encoding could never be answered: refused,
    // so that a wrong caller cannot grow the list without bound.
    if (row == 0 || row >= stride_) return;
    if (rows_.size() < row + 1) rows_.resize(row + 1);
    if (rows_[row].size() > stride_) return;
    rows_[row].push_back(value);
}

int SequenceMatcher::feed(int value)
{
    unsigned next = 0;
    if (cursor_ == 0) {
        for (unsigned r = 0; r < rows_.size(); ++r) {
            const std::vector<int>& row = rows_[r];
            if (row.empty() || row.front() != value) continue;
            next = row.size() == 1 ? r : stride_ * r;
            break;
        }
    } else {
        const unsigned r = cursor_ / stride_;
        const unsigned p = cursor_ % stride_;
        const std::vector<int>& row = rows_[r];
        if (p + 1 < row.size() && row[p + 1] == value)
            next = p + 2 == row.size() ? r : stride_ * r + p + 1;
    }
    if (next < stride_) {
        cursor_ = 0;
        return int(next);
    }
    cursor_ = next;
    return 0;
}
