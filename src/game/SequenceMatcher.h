#pragma once
// Recognises fixed sequences of typed values, fed one at a time. Each
// sequence is a numbered row; a row counts only when its values arrive one
// right after the other from an idle matcher, and any wrong value sends the
// matcher back to idle (that value is lost, not taken as a new start).
#include <vector>

class SequenceMatcher {
public:
    // Rows are numbered 1 to stride - 1, and a row holds at most stride + 1
    // values: the cursor encodes row and position in one number.
    static constexpr unsigned defaultStride = 1000;

    // Appends the value to the row, growing the list of rows on demand.
    void add(unsigned row, int value);
    // The row that this value completes, or 0.
    int feed(int value);

    unsigned cursor() const { return cursor_; }
    unsigned stride() const { return stride_; }
    const std::vector<std::vector<int>>& rows() const { return rows_; }

private:
    std::vector<std::vector<int>> rows_;
    unsigned stride_ = defaultStride;
    // 0 idle; else stride x row + the position of the last value matched.
    unsigned cursor_ = 0;
};
