// The class library's exceptions that the clients rely on.
#pragma once

#include <stdexcept>

// Thrown for a bad size or index (the growable array's argument checks).
class CInvalidArgException : public std::invalid_argument {
public:
    CInvalidArgException() : std::invalid_argument("invalid argument") {}
};

[[noreturn]] inline void AfxThrowInvalidArgException() { throw CInvalidArgException(); }
