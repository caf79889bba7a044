#pragma once
// The mechanics the waypoint and route databases share: owned items addressed by 1-based
// index (outside 1..count nothing), and the active and edited indices that follow their
// items when items are removed.

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "routes/ListDepartures.h"

namespace routes {

// Tells the handler (when there is one) that items [first, end) are about to go.
template <class T>
void AnnounceDepartures(const DepartureHandler& handler, const std::vector<std::unique_ptr<T>>& items,
                        std::size_t first, std::size_t end, std::vector<const T*> ListDepartures::*kind)
{
    if (!handler || first >= end || end > items.size())
        return;
    ListDepartures leaving;
    for (std::size_t i = first; i < end; ++i)
        (leaving.*kind).push_back(items[i].get());
    handler(leaving);
}

// Announces the last n items (all when n >= count), which RemoveLastOwned is about to remove.
template <class T>
void AnnounceLastDepartures(const DepartureHandler& handler, const std::vector<std::unique_ptr<T>>& items, int count,
                            int n, std::vector<const T*> ListDepartures::*kind)
{
    if (n > 0)
        AnnounceDepartures(handler, items, static_cast<std::size_t>(n >= count ? 0 : count - n),
                           static_cast<std::size_t>(count), kind);
}

// The items of another list become the list's (whose own are gone already); the other is left
// empty.
template <class T>
void TakeOwned(std::vector<std::unique_ptr<T>>& items, int& count, std::vector<std::unique_ptr<T>>& fresh,
               int& freshCount)
{
    items = std::move(fresh);
    count = freshCount;
    fresh.clear();
    freshCount = 0;
}

template <class T>
T* OwnedAt(const std::vector<std::unique_ptr<T>>& items, int count, int i)
{
    if (i < 1 || i > count)
        return nullptr;
    return items[static_cast<std::size_t>(i - 1)].get();
}

// An index after item `removed` went: one less when it stood after it, -1 when it was it.
inline int FollowRemoval(int index, int removed)
{
    if (index == removed)
        return -1;
    return index > removed ? index - 1 : index;
}

// Removes item i; false outside 1..count.
template <class T>
bool RemoveOwnedAt(std::vector<std::unique_ptr<T>>& items, int& count, int i, std::initializer_list<int*> followers)
{
    if (i < 1 || i > count)
        return false;
    items.erase(items.begin() + (i - 1));
    --count;
    for (int* index : followers)
        *index = FollowRemoval(*index, i);
    return true;
}

// Removes every item; the indices become -1.
template <class T>
void RemoveAllOwned(std::vector<std::unique_ptr<T>>& items, int& count, std::initializer_list<int*> followers)
{
    items.clear();
    count = 0;
    for (int* index : followers)
        *index = -1;
}

// Removes the last n items: 0 for an empty list, else 1 (n at least count empties the list).
template <class T>
int RemoveLastOwned(std::vector<std::unique_ptr<T>>& items, int& count, int n, std::initializer_list<int*> followers)
{
    if (count == 0)
        return 0;
    if (n >= count) {
        RemoveAllOwned(items, count, followers);
        return 1;
    }
    if (n <= 0)
        return 1;
    items.resize(static_cast<std::size_t>(count - n));
    count -= n;
    for (int* index : followers)
        if (*index > count)
            *index = -1;
    return 1;
}

}  // namespace routes
