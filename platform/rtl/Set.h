// Set<E>: a Pascal set over an enumeration, as a bit set (ordinals 0..63).
#pragma once
#include <cstdint>
#include <initializer_list>

// An enumerator's ordinal is its bit position, so reordering an enumeration changes the meaning of
// Bits() values kept elsewhere.
template <typename E> class Set {
public:
    constexpr Set() = default;
    constexpr Set(std::initializer_list<E> items) {
        for (E e : items) bits_ |= bit(e);
    }
    // Takes the bits as they are, including those that match no enumerator.
    static constexpr Set FromBits(uint64_t bits) {
        Set s;
        s.bits_ = bits;
        return s;
    }
    constexpr bool Contains(E e) const { return (bits_ & bit(e)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr uint64_t Bits() const { return bits_; }
    // Union, difference and intersection: with ordinals {0,2} (5) and {2,3} (12), + gives 13, -
    // gives 1 and * gives 4.
    constexpr Set operator+(Set o) const { return FromBits(bits_ | o.bits_); }
    constexpr Set operator-(Set o) const { return FromBits(bits_ & ~o.bits_); }
    constexpr Set operator*(Set o) const { return FromBits(bits_ & o.bits_); }
    constexpr Set operator+(E e) const { return FromBits(bits_ | bit(e)); }
    constexpr Set operator-(E e) const { return FromBits(bits_ & ~bit(e)); }
    constexpr Set& operator+=(Set o) { return *this = *this + o; }
    constexpr Set& operator-=(Set o) { return *this = *this - o; }
    constexpr Set& operator*=(Set o) { return *this = *this * o; }
    constexpr Set& operator+=(E e) { return *this = *this + e; }
    constexpr Set& operator-=(E e) { return *this = *this - e; }
    constexpr bool operator==(const Set&) const = default;
    // a <= b: every element of a is in b.
    constexpr bool operator<=(Set o) const { return (bits_ & ~o.bits_) == 0; }

private:
    // The one is 64 bits wide because shifting a plain int would fail for ordinals above 31; an
    // ordinal of 64 or more is undefined behaviour.
    static constexpr uint64_t bit(E e) { return uint64_t{1} << static_cast<unsigned>(e); }
    uint64_t bits_ = 0;
};
