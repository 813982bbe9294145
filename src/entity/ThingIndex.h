#pragma once
// The two indexes of a thing container: its things by id and by cell. Each
// is one open-addressed table (linear probing, no tombstones), grown by
// doubling and sized once for a bulk build, so that neither an index of
// tens of thousands of things nor a move costs an allocation per thing.
// The things of one cell form a list linked through the things themselves
// (the table keeps its first and last), in the order a growing array would
// keep them: a joining thing goes last, and a leaving one is replaced by the
// last.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>

class Thing;

namespace thingindex {

// The table itself: entries of a key (emptyKey marks a free one) and a
// value. Capacity is a power of two, at most half full.
template <class Value>
class OpenTable {
public:
    static constexpr std::uint64_t emptyKey = ~std::uint64_t(0);
    struct Entry {
        std::uint64_t key = emptyKey;
        Value value{};
    };

    OpenTable() = default;
    OpenTable(const OpenTable&) = delete;
    OpenTable& operator=(const OpenTable&) = delete;
    OpenTable(OpenTable&& other) noexcept { *this = std::move(other); }
    OpenTable& operator=(OpenTable&& other) noexcept
    {
        entries_ = std::move(other.entries_);
        mask_ = other.mask_;
        used_ = other.used_;
        other.mask_ = 0;
        other.used_ = 0;
        return *this;
    }

    std::size_t size() const { return used_; }
    void clear()
    {
        entries_.reset();
        mask_ = 0;
        used_ = 0;
    }
    // Room for that many entries without a regrowth.
    void reserve(std::size_t n)
    {
        std::size_t capacity = 8;
        while (capacity < 2 * n) capacity *= 2;
        if (capacity > mask_ + 1 || !entries_) rehash(capacity);
    }
    Value* find(std::uint64_t key)
    {
        if (!entries_) return nullptr;
        for (std::size_t i = slotOf(key);; i = (i + 1) & mask_) {
            Entry& e = entries_[i];
            if (e.key == key) return &e.value;
            if (e.key == emptyKey) return nullptr;
        }
    }
    const Value* find(std::uint64_t key) const { return const_cast<OpenTable*>(this)->find(key); }
    // The value of the key, made (value-initialised) when absent.
    Value& at(std::uint64_t key)
    {
        if (!entries_ || 2 * (used_ + 1) > mask_ + 1) rehash(entries_ ? 2 * (mask_ + 1) : 8);
        for (std::size_t i = slotOf(key);; i = (i + 1) & mask_) {
            Entry& e = entries_[i];
            if (e.key == key) return e.value;
            if (e.key == emptyKey) {
                e.key = key;
                e.value = Value{};
                ++used_;
                return e.value;
            }
        }
    }
    // Frees the key's entry; the entries after it in its run move up, so
    // that every key stays reachable from its home slot.
    void erase(std::uint64_t key)
    {
        if (!entries_) return;
        std::size_t i = slotOf(key);
        while (entries_[i].key != key) {
            if (entries_[i].key == emptyKey) return;
            i = (i + 1) & mask_;
        }
        for (std::size_t j = (i + 1) & mask_;; j = (j + 1) & mask_) {
            Entry& e = entries_[j];
            if (e.key == emptyKey) break;
            // An entry whose home lies cyclically in (i, j] stays.
            const std::size_t home = slotOf(e.key);
            if (((j - home) & mask_) < ((j - i) & mask_)) continue;
            entries_[i] = e;
            i = j;
        }
        entries_[i].key = emptyKey;
        --used_;
    }

private:
    std::size_t slotOf(std::uint64_t key) const
    {
        return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    }
    void rehash(std::size_t capacity)
    {
        std::unique_ptr<Entry[]> old = std::move(entries_);
        const std::size_t oldCapacity = old ? mask_ + 1 : 0;
        entries_ = std::make_unique<Entry[]>(capacity);
        mask_ = capacity - 1;
        for (std::size_t k = 0; k < oldCapacity; ++k) {
            if (old[k].key == emptyKey) continue;
            std::size_t i = slotOf(old[k].key);
            while (entries_[i].key != emptyKey) i = (i + 1) & mask_;
            entries_[i] = old[k];
        }
    }

    std::unique_ptr<Entry[]> entries_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
};

// The first and last thing of a cell's list.
struct CellEnds {
    Thing* first = nullptr;
    Thing* last = nullptr;
};

} // namespace thingindex

// The things of one cell, in the cell index's order; a range of Thing*.
// Valid until the next change of the container's things or their places.
class CellThings {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Thing*;
        using difference_type = std::ptrdiff_t;
        using pointer = Thing* const*;
        using reference = Thing* const&;
        iterator() = default;
        explicit iterator(Thing* at) : at_(at) {}
        reference operator*() const { return at_; }
        iterator& operator++();
        iterator operator++(int)
        {
            iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const iterator&, const iterator&) = default;

    private:
        Thing* at_ = nullptr;
    };

    CellThings() = default;
    explicit CellThings(Thing* first) : first_(first) {}
    iterator begin() const { return iterator(first_); }
    iterator end() const { return iterator(); }
    bool empty() const { return first_ == nullptr; }
    std::size_t size() const { return std::size_t(std::distance(begin(), end())); }

private:
    Thing* first_ = nullptr;
};
