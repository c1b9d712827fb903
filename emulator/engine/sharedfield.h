#pragma once
// A state field that the window's thread and the work thread both touch.
//
// Reads and writes are atomic, so neither thread sees a torn or stale-forever
// value and the race detector sees the hand-over; the field still copies and
// assigns like a plain value, so the state records that hold it reset by
// assignment. Compound updates (exchange, fetchAdd) are single atomic steps;
// a copy of a whole record is field by field, not one atomic step.

#include <atomic>

template <class T>
class SharedField {
public:
    SharedField(T initial = T()) : value(initial) {}
    SharedField(const SharedField &other) : value(other.load()) {}
    SharedField &operator=(const SharedField &other)
    {
        value.store(other.load());
        return *this;
    }
    SharedField &operator=(T v)
    {
        value.store(v);
        return *this;
    }
    operator T() const { return value.load(); }
    T load() const { return value.load(); }
    T exchange(T v) { return value.exchange(v); }
    T fetchAdd(T v) { return value.fetch_add(v); }

private:
    std::atomic<T> value;
};
