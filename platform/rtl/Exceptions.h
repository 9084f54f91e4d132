// The platform's exception hierarchy, shared by every layer.
#pragma once
#include <exception>
#include <string>

// Deriving from std::exception lets a handler for the standard base catch the platform's
// exceptions too.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }
    void SetMessage(std::string m) { message_ = std::move(m); }
    // The pointer leads into message_, so it is valid only until SetMessage changes the text or
    // the exception is destroyed.
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// Inheriting the constructors gives each class the explicit one that takes a message; a class
// defined this way adds no state, only a type to catch by.
#define PLX_EXCEPTION(Name, Base)                                                                  \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
    };

// A base must be defined above the classes that name it. A handler for EDatabaseError also catches
// EDBEngineError, so the narrower handler has to come first.
PLX_EXCEPTION(EAbort, Exception)
PLX_EXCEPTION(EInvalidCast, Exception)
PLX_EXCEPTION(EConvertError, Exception)
PLX_EXCEPTION(EListError, Exception)
PLX_EXCEPTION(EStringListError, Exception)
PLX_EXCEPTION(EComponentError, Exception)
PLX_EXCEPTION(EInvalidOperation, Exception)
PLX_EXCEPTION(EInvalidGraphic, Exception)
PLX_EXCEPTION(EInvalidGraphicOperation, Exception)
PLX_EXCEPTION(EOutOfResources, Exception)
PLX_EXCEPTION(EFilerError, Exception)
PLX_EXCEPTION(EReadError, EFilerError)
PLX_EXCEPTION(EDatabaseError, Exception)
PLX_EXCEPTION(EDBEngineError, EDatabaseError)

#undef PLX_EXCEPTION

// Raises the silent exception that ends an operation without a message box.
[[noreturn]] void Abort();
