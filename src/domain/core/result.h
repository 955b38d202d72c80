// SPDX-FileCopyrightText: 2026 Hutchbook developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace hutch {

/**
 * Success, or the message that tells the user what went wrong.
 *
 * The domain never shows anything; it hands a Status back and the window
 * decides how to show the message.
 */
class [[nodiscard]] Status
{
public:
    Status() = default;

    static Status failure(QString message)
    {
        Status s;
        s.m_failed = true;
        s.m_error = std::move(message);
        return s;
    }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    /** The user-facing message; empty on success. */
    const QString &error() const { return m_error; }

private:
    bool m_failed = false;
    QString m_error;
};

/** A value, or the message that says why there is none. */
template <class T>
class [[nodiscard]] Result
{
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Status failure) : m_status(std::move(failure))
    {
        if (m_status.ok())
            m_status = Status::failure(QString());
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T &value() const { return *m_value; }
    T &value() { return *m_value; }
    const T &operator*() const { return *m_value; }
    const T *operator->() const { return &*m_value; }
    T valueOr(T fallback) const { return m_value ? *m_value : std::move(fallback); }
    const QString &error() const { return m_status.error(); }
    Status status() const { return m_status; }

private:
    std::optional<T> m_value;
    Status m_status;
};

} // namespace hutch
