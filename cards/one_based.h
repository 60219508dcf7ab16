#pragma once
// Fixed-size array indexed from 1, as the game state is: seats, slots, pack places
// and trick positions keep their natural numbers.
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace korvane {

template <typename T, int N> class OneBased {
public:
    static constexpr int size() { return N; }

    T& operator[](int i)
    {
        check(i);
        return items_[static_cast<std::size_t>(i - 1)];
    }
    const T& operator[](int i) const
    {
        check(i);
        return items_[static_cast<std::size_t>(i - 1)];
    }
    static constexpr bool inRange(int i) { return i >= 1 && i <= N; }

    void fill(const T& value) { items_.fill(value); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    bool operator==(const OneBased& o) const { return items_ == o.items_; }
    bool operator!=(const OneBased& o) const { return items_ != o.items_; }

private:
    // On in every build, NDEBUG or not: the check is cheap, and a seat or slot out of
    // range must stop the run rather than read a neighbour.
    static void check(int i)
    {
        if (!inRange(i)) {
            std::fprintf(stderr, "OneBased<%d>: index %d out of range\n", N, i);
            std::abort();
        }
    }

    std::array<T, N> items_{};
};

} // namespace korvane
