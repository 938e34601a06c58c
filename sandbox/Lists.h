#pragma once

#include <algorithm>
#include <functional>

namespace tolvaris::sandbox {

/// The first element whose `member` equals `key`, or null.
template <class List, class Member, class Key>
auto FindBy(List& list, Member member, const Key& key) {
    const auto found =
        std::ranges::find_if(list, [&](const auto& element) { return std::invoke(member, element) == key; });
    return found == list.end() ? nullptr : &*found;
}

template <class List, class Value>
bool Contains(const List& list, const Value& value) {
    return FindBy(list, std::identity{}, value) != nullptr;
}

/// Replaces the element that has the same `member`, or appends.
template <class List, class Member>
void Put(List& list, Member member, const typename List::value_type& value) {
    if (auto* known = FindBy(list, member, std::invoke(member, value)))
        *known = value;
    else
        list.push_back(value);
}

} // namespace tolvaris::sandbox
