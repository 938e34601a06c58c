/*
 * Turns the text and elements of a scene file into typed C++ members. The overloads of
 * ReadSceneValue choose the conversion by the target's type, and those for lists, optionals and
 * records lead back to them for what they hold. MembersOf lists a class's described members with
 * readers that work on a plain address, so that SceneBuilder can set a component without knowing
 * its class. A value that cannot be used ends in SceneValue::Fail, and the code after such a call
 * counts on it not returning.
 */
#pragma once

#include "core/Enum.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneValue.h"

#include <boost/describe/bases.hpp>
#include <boost/describe/members.hpp>

// How each kind of member is read from a scene file. Only files that register components or load data need this.

namespace tolvaris {

void ReadSceneValue(const SceneValue& value, bool& target);
void ReadSceneValue(const SceneValue& value, std::int32_t& target);
void ReadSceneValue(const SceneValue& value, std::uint32_t& target);
void ReadSceneValue(const SceneValue& value, std::int64_t& target);
void ReadSceneValue(const SceneValue& value, float& target);
void ReadSceneValue(const SceneValue& value, double& target);
void ReadSceneValue(const SceneValue& value, std::string& target);
void ReadSceneValue(const SceneValue& value, Vec2& target);
void ReadSceneValue(const SceneValue& value, Vec3& target);
void ReadSceneValue(const SceneValue& value, Vec4& target);
/// Euler degrees.
void ReadSceneValue(const SceneValue& value, Quat& target);
void ReadSceneValue(const SceneValue& value, Color& target);

// The call finds overloads declared further down as well, since SceneValue belongs to this
// namespace and the lookup is repeated there when the template is instantiated.
template <class T>
T ReadAs(const SceneValue& value) {
    T target{};
    ReadSceneValue(value, target);
    return target;
}

namespace detail {

template <class T>
concept DescribedRecord = boost::describe::has_describe_members<T>::value;

template <class T>
concept ParsedFromText = requires(std::string_view text) {
    { T::Parse(text) } -> std::same_as<std::optional<T>>;
};

template <class T>
inline constexpr bool isRequiredReference = false;
template <class T>
inline constexpr bool isRequiredReference<Ref<T>> = true;

/// `void*` is the address of a `Handle`, which `Owner` is or derives from.
template <class Handle, class Owner, auto pointer>
SceneMember DescribeMember(std::string_view name) {
    // The member pointer is a template argument, so the lambda captures nothing. The cast goes
    // through Handle because the address is that of the Handle part, which need not lie at the
    // start of an Owner.
    SceneMember member{name, [](const SceneValue& value, void* owner) {
                           ReadSceneValue(value, static_cast<Owner*>(static_cast<Handle*>(owner))->*pointer);
                       }};
    // Matches a plain Ref only: OptionalRef is a class of its own, so it gets no isSet and may
    // stay empty.
    if constexpr (isRequiredReference<std::remove_cvref_t<decltype(std::declval<Owner&>().*pointer)>>)
        member.isSet = [](const void* owner) -> bool {
            return static_cast<const Owner*>(static_cast<const Handle*>(owner))->*pointer;
        };
    return member;
}

template <class Handle, class Owner, class Level>
void AppendMembers(std::vector<SceneMember>& members) {
    using namespace boost::describe;
    // A level without a description ends the walk, and its own bases are not looked at. Members of
    // the class itself come before those of its bases.
    if constexpr (DescribedRecord<Level>) {
        [&]<template <class...> class List, class... Member>(List<Member...>) {
            (members.push_back(DescribeMember<Handle, Owner, Member::pointer>(Member::name)), ...);
        }(describe_members<Level, mod_any_access>{});
        [&]<template <class...> class List, class... Base>(List<Base...>) {
            (AppendMembers<Handle, Owner, typename Base::type>(members), ...);
        }(describe_bases<Level, mod_any_access>{});
    }
}

/// The described members of `T` and of its bases.
template <class T, class Handle = T>
SceneMembers MembersOf() {
    // Built at the first call for this pair of types and kept until the program ends.
    static const std::vector<SceneMember> members = [] {
        std::vector<SceneMember> list;
        AppendMembers<Handle, T, T>(list);
        return list;
    }();
    return members;
}

template <class T>
T* ResolveReference(const SceneValue& value) {
    SceneObject& object = value.ResolveObject();
    if constexpr (std::is_same_v<T, SceneObject>)
        return &object;
    else if (T* const component = object.GetComponent<T>())
        return component;
    value.Fail("that object lacks the component which this member needs");
}

} // namespace detail

// ReadChoice answers a position in `names`, so the names must stand in the order of the
// enumerators.
template <DescribedEnum E>
void ReadSceneValue(const SceneValue& value, E& target) {
    std::array<std::string_view, enumerators<E>.size()> names;
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = enumerators<E>[i].name;
    target = enumerators<E>[value.ReadChoice(names)].value;
}

template <class T>
    requires(detail::ParsedFromText<T> || detail::DescribedRecord<T>)
void ReadSceneValue(const SceneValue& value, T& target) {
    if constexpr (detail::DescribedRecord<T>) {
        // A type with both forms is read member by member only from an element without text; an
        // attribute or an element with text goes to Parse.
        if (!detail::ParsedFromText<T> || (value.IsElement() && value.Text().empty())) {
            value.ReadRecord(&target, detail::MembersOf<T>());
            // Runs after the members are set, so a record can derive further values from them.
            if constexpr (requires { target.OnLoaded(); })
                target.OnLoaded();
            return;
        }
    }
    if constexpr (detail::ParsedFromText<T>) {
        std::optional<T> parsed = T::Parse(value.Text());
        if (!parsed)
            value.Fail("this is not a valid value");
        target = std::move(*parsed);
    }
}

template <class T>
void ReadSceneValue(const SceneValue& value, std::optional<T>& target) {
    target = ReadAs<T>(value);
}

/// An attribute gives the whole list; each element of the member's name adds one item.
template <class T>
void ReadSceneValue(const SceneValue& value, std::vector<T>& target) {
    // Items from elements follow what the list already holds, defaults included: {1} and an
    // element of 2 give {1, 2}. An attribute replaces the list.
    if (value.IsElement())
        return target.push_back(ReadAs<T>(value));
    // The numbers of one vector are themselves separated by blanks, so blanks cannot also separate
    // the items of such a list.
    constexpr bool itemsHoldBlanks = std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>;
    target.clear();
    for (const SceneValue& item : value.Items(!itemsHoldBlanks))
        target.push_back(ReadAs<T>(item));
}

// Takes an OptionalRef too, as T is deduced from its base. The target is looked up at once, so the
// object must exist by then.
template <class T>
void ReadSceneValue(const SceneValue& value, Ref<T>& target) {
    target = detail::ResolveReference<T>(value);
}

template <class T>
void ReadSceneValue(const SceneValue& value, WeakRef<T>& target) {
    target = detail::ResolveReference<T>(value);
}

template <class T>
void ReadSceneValue(const SceneValue& value, Template<T>& target) {
    target = Template<T>(value.ResolveTemplate());
}

/// The path of a data file, or the record written in place.
template <detail::DescribedRecord T>
void ReadSceneValue(const SceneValue& value, std::shared_ptr<const T>& target) {
    // A record written in place gets an instance of its own. Otherwise the text must name a file
    // that Has knows, so that a wrong path is reported at this value.
    if (value.IsElement() && value.Text().empty())
        target = std::make_shared<const T>(ReadAs<T>(value));
    else if (value.GetAssets().Has(value.Text()))
        target = value.GetAssets().Load<T>(value.Text());
    else
        value.Fail("there is no such data file");
}

template <class T>
std::shared_ptr<const T> Assets::Load(std::string_view path) {
    // The cast back from void holds because the loader below makes a T, and typeid(T) goes along
    // with the path.
    return std::static_pointer_cast<const T>(
        LoadData(path, typeid(T), [](const SceneValue& root, std::string_view name) {
            const auto record = std::make_shared<T>();
            // Set before the members are read, so that the record's OnLoaded can already use the
            // name.
            if constexpr (std::derived_from<T, NamedAsset>)
                record->assetName = name;
            ReadSceneValue(root, *record);
            return std::shared_ptr<const void>(record);
        }));
}

} // namespace tolvaris
