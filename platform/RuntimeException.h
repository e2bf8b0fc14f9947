// The run time's exception family: a message, an error number, the class name the bug reporter shows and
// the call stack recorded where the exception was made.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>
#include <type_traits>
#include <utility>
#include <cstdint>
#include <exception>

class RuntimeException : public std::exception {
public:
    explicit RuntimeException(const QString& message = QString(), int64_t errorNumber = 0);
    ~RuntimeException() override = default;

    const QString& message() const { return m_sMessage; }
    int64_t errorNumber() const { return m_iErrorNumber; }
    // The name of the most derived class, as shown in error reports.
    virtual QString className() const { return QStringLiteral("RuntimeException"); }
    const char* what() const noexcept override { return m_utf8.constData(); }

    // The call stack at the place the exception was made, innermost first, as the run time's frame names
    // ("Path.Method%result%params", see StackTrace). Frames that cannot be named are left out, so the
    // list may be empty.
    QStringList stack() const;

private:
    QString m_sMessage;
    int64_t m_iErrorNumber;
    QByteArray m_utf8; // what() must outlive the call, so the UTF-8 form is kept here
    // Return addresses taken at construction; naming them is left until someone asks for the stack, so
    // making an exception stays cheap. Shared, because exceptions are copied when they are thrown.
    std::shared_ptr<const std::vector<void*>> m_frames;
};

#define ORVELA_DECLARE_EXCEPTION(Name, Base)                                                                  \
    class Name : public Base {                                                                                \
    public:                                                                                                   \
        using Base::Base;                                                                                     \
        QString className() const override { return QStringLiteral(#Name); }                                 \
    };

ORVELA_DECLARE_EXCEPTION(NilObjectException, RuntimeException)
ORVELA_DECLARE_EXCEPTION(OutOfBoundsException, RuntimeException)
ORVELA_DECLARE_EXCEPTION(IOException, RuntimeException)
ORVELA_DECLARE_EXCEPTION(UnsupportedFormatException, RuntimeException)
ORVELA_DECLARE_EXCEPTION(UnsupportedOperationException, RuntimeException)
ORVELA_DECLARE_EXCEPTION(XmlException, RuntimeException)
ORVELA_DECLARE_EXCEPTION(PlatformNotSupportedException, RuntimeException)
ORVELA_DECLARE_EXCEPTION(InvalidArgumentException, RuntimeException)
// The signals that the application is quitting and that a thread is being stopped: not failures, so the
// error reporter passes over them.
ORVELA_DECLARE_EXCEPTION(EndException, RuntimeException)
ORVELA_DECLARE_EXCEPTION(ThreadEndException, RuntimeException)

// Throws NilObjectException when `p` is null; answers `p` so it can be used inline.
template <typename P>
inline P& requireObject(P& p, const char* what = "object")
{
    if (!p)
        throw NilObjectException(QStringLiteral("%1 is nil").arg(QString::fromUtf8(what)));
    return p;
}

// The same for a temporary (a pointer answered by value): answers it, moved, so it can be used inline too.
template <typename P>
    requires(!std::is_lvalue_reference_v<P>)
inline P requireObject(P&& p, const char* what = "object")
{
    if (!p)
        throw NilObjectException(QStringLiteral("%1 is nil").arg(QString::fromUtf8(what)));
    return std::move(p);
}
