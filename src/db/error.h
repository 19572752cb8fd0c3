#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// A statement the database refused, or a session that could not be opened.
// text() is the server's own message; the window shows it in the error box.
class Error : public std::runtime_error {
public:
    // Failures after which the whole unit of work may simply be run again:
    // PostgreSQL's serialization failures (SQLSTATE 40001) and deadlocks
    // (40P01), SQLite's "database is locked" after the busy timeout.
    enum class Transient { No, Serialization, Deadlock, Busy };

    Error(const QString& text, const QString& statement = {}, Transient transient = Transient::No)
        : std::runtime_error(text.toStdString()), text_(text), statement_(statement), transient_(transient)
    {
    }
    const QString& text() const { return text_; }
    const QString& statement() const { return statement_; }
    Transient transient() const { return transient_; }
    bool isTransient() const { return transient_ != Transient::No; }

private:
    QString text_;
    QString statement_;
    Transient transient_ = Transient::No;
};

}  // namespace db
