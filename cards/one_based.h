#pragma once
// Fixed-size array indexed from 1, as the game state is: seats, slots, pack places
// and trick positions keep their natural numbers.
#include <array>
#include <cassert>
#include <cstddef>

namespace korvane {

template <typename T, int N>
class OneBased {
public:
    static constexpr int size() { return N; }

    T& operator[](int i)
    {
        assert(i >= 1 && i <= N);
        return items_[static_cast<std::size_t>(i - 1)];
    }
    const T& operator[](int i) const
    {
        assert(i >= 1 && i <= N);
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
    std::array<T, N> items_{};
};

} // namespace korvane
