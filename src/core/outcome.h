#pragma once

#include <QString>
#include <optional>

namespace core {

// Why a command wrote nothing: the user's message, how it is shown and the
// field (a column name) to put the cursor in.
struct Refusal {
    enum class Style {
        Message,      // a plain message box
        Warning,      // a box with its own caption and the warning icon
        Information,  // a box with its own caption and the information icon
    };
    QString message;
    QString field;  // the column the message is about; empty: none
    Style style = Style::Message;
    QString caption;  // for the boxes with a caption

    static Refusal plain(const QString& message, const QString& field = {})
    {
        return {message, field, Style::Message, {}};
    }
    static Refusal warning(const QString& caption, const QString& message, const QString& field = {})
    {
        return {message, field, Style::Warning, caption};
    }
    static Refusal information(const QString& caption, const QString& message, const QString& field = {})
    {
        return {message, field, Style::Information, caption};
    }
    // A command that stops without a word (an entry with nothing to add): no
    // box is shown, only the cursor goes to `field`.
    static Refusal silent(const QString& field = {}) { return {{}, field, Style::Message, {}}; }
    bool isSilent() const { return message.isEmpty(); }
};

// The outcome of a check or of a command that writes: done (with the key of
// the row written, when there is one) or refused with the reason. Every
// service of every subsystem answers with this one type.
struct Outcome {
    std::optional<Refusal> refusal;
    qint64 key = 0;

    bool ok() const { return !refusal.has_value(); }
    // The refusal's message and field; empty when done.
    QString message() const { return refusal ? refusal->message : QString(); }
    QString field() const { return refusal ? refusal->field : QString(); }

    static Outcome done(qint64 key = 0) { return {std::nullopt, key}; }
    static Outcome refused(Refusal r) { return {std::move(r), 0}; }
    // A plain message box about `field`.
    static Outcome refused(const QString& message, const QString& field = {})
    {
        return {Refusal::plain(message, field), 0};
    }
};

}  // namespace core
