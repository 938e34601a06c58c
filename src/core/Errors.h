#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

namespace tolvaris {

/// Base of every error that the game raises itself.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ArgumentError : public Error {
public:
    using Error::Error;
};

class IndexOutOfRangeError : public Error {
public:
    using Error::Error;
};

class KeyNotFoundError : public Error {
public:
    using Error::Error;
};

/// The call is not allowed in the object's present state.
class InvalidOperationError : public Error {
public:
    using Error::Error;
};

class OverflowError : public Error {
public:
    using Error::Error;
};

class DivideByZeroError : public Error {
public:
    DivideByZeroError() : Error("Attempted to divide by zero.") {}
};

/// A text does not have the form that its reader needs.
class FormatError : public Error {
public:
    using Error::Error;
};

class FileError : public Error {
public:
    using Error::Error;
};

class OperationCanceledError : public Error {
public:
    OperationCanceledError() : Error("The operation was canceled.") {}
};

/// The message of a stored error of any type.
std::string MessageOf(const std::exception_ptr& error);

[[noreturn]] void ThrowIndexOutOfRange(std::int64_t index, std::size_t size);

template <class List>
bool HasIndex(const List& list, std::int64_t index) {
    return index >= 0 && static_cast<std::uint64_t>(index) < list.size();
}

/// `list[index]`, or an IndexOutOfRangeError.
template <class List>
decltype(auto) At(List& list, std::int64_t index) {
    if (!HasIndex(list, index))
        ThrowIndexOutOfRange(index, list.size());
    return list[static_cast<std::size_t>(index)];
}

} // namespace tolvaris
