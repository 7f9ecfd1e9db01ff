#pragma once
// The exceptions of the program. Every slot, action and button handler runs inside one guard
// (HandleError) that catches them, so no exception ever unwinds through Qt.

#include <QString>
#include <stdexcept>

// The silent stop after a message: the handler that catches it shows nothing more.
class EAbort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

// Any failure with a message of its own (shown as a warning by the guard).
class EInvError : public std::runtime_error {
public:
    explicit EInvError(const QString &message)
        : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString &Message() const { return FMessage; }

private:
    QString FMessage;
};

// An error of the database server or of the data layer. Code is the server's numeric error
// code (0 for errors of the data layer that carry none).
class EDatabaseError : public EInvError {
public:
    EDatabaseError(int code, const QString &message, const QString &statement = QString())
        : EInvError(message), FCode(code), FStatement(statement) {}
    int Code() const { return FCode; }
    // The statement that failed, when known (scripts report it with the message).
    const QString &Statement() const { return FStatement; }

private:
    int FCode;
    QString FStatement;
};

// A backup archive that cannot be read or written.
class EArchiveError : public EInvError {
public:
    using EInvError::EInvError;
};
