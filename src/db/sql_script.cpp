/*
 * Splits SQL scripts into statements and reads a statement's leading words, both by walking
 * core::splitQuoted pieces. Quoted text and comments are taken whole, while plain pieces are
 * scanned character by character. ScriptSplitter gathers the statement in current_ and keeps its
 * first three words to spot a trigger, where it tracks BEGIN/CASE/END depth. It emits the
 * statement through finish() at a top-level ';', at a GO line or at the end.
 */
#include "db/sql_script.h"

#include "core/quoted_text.h"

namespace db {

namespace {

using core::TextPiece;

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The line starting at `i` holds only "GO" (any case, blanks around); `next`
// receives the position of its line break.
bool goLineAt(const QString& text, qsizetype i, qsizetype* next)
{
    qsizetype end = text.indexOf(u'\n', i);
    if (end < 0)
        end = text.size();
    if (QStringView(text).mid(i, end - i).trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) != 0)
        return false;
    *next = end;
    return true;
}

class ScriptSplitter {
public:
    explicit ScriptSplitter(const QString& text) : t_(text) {}

    QStringList run()
    {
        bool lineStart = true;
        for (const TextPiece& piece : core::splitQuoted(t_, core::QuoteRules::Sql)) {
            if (!piece.plain()) {
                current_ += QStringView(t_).mid(piece.begin, piece.size());
                // Quoted text counts as content but a comment does not, so a statement holding
                // only comments is dropped by finish().
                if (piece.kind == TextPiece::Kind::Quoted)
                    content_ = true;
                // A line comment ends just before its line break.
                lineStart = false;
                continue;
            }
            for (qsizetype i = piece.begin; i < piece.end; ++i) {
                const QChar c = t_[i];
                if (lineStart) {
                    qsizetype next = 0;
                    // GO splits only when its whole line lies inside this plain piece. Setting i
                    // to next - 1 makes the loop's increment land on the line break, which then
                    // marks the start of the next line.
                    if (goLineAt(t_, i, &next) && next <= piece.end) {
                        finish();
                        i = next - 1;  // the line break comes next
                        lineStart = false;
                        continue;
                    }
                }
                lineStart = c == u'\n';
                // A word starts only after a non-word character, which may sit in the previous
                // piece, so the letters of "1abc" are not read as a word. The whole word is added
                // to current_ and passed to word().
                if (isWordStart(c) && (i == 0 || !isWordChar(t_[i - 1]))) {
                    qsizetype end = i + 1;
                    while (end < piece.end && isWordChar(t_[end]))
                        ++end;
                    word(t_.mid(i, end - i).toUpper());
                    current_ += QStringView(t_).mid(i, end - i);
                    i = end - 1;
                    content_ = true;
                    continue;
                }
                if (c == u';' && depth_ == 0) {
                    finish();
                    continue;
                }
                current_ += c;
                if (!c.isSpace())
                    content_ = true;
            }
        }
        finish();
        return out_;
    }

private:
    // A trigger body (SQLite: BEGIN ... END) keeps its semicolons; CASE ... END
    // inside it nests.
    void word(const QString& w)
    {
        // Only the first three words of a statement are kept, which is enough for CREATE
        // [TEMP|TEMPORARY] TRIGGER.
        if (words_.size() < 3)
            words_ << w;
        const bool trigger =
            words_.value(0) == QLatin1String("CREATE") &&
            (words_.value(1) == QLatin1String("TRIGGER") ||
             (words_.value(2) == QLatin1String("TRIGGER") &&
              (words_.value(1) == QLatin1String("TEMP") || words_.value(1) == QLatin1String("TEMPORARY"))));
        if (!trigger)
            return;
        // Inside a trigger, BEGIN opens a level, CASE opens one only within a body, and END closes
        // one. "BEGIN ... CASE ... END; END;" goes 1, 2, 1, 0, so only the last ';' splits.
        if (w == QLatin1String("BEGIN") || (depth_ > 0 && w == QLatin1String("CASE")))
            ++depth_;
        else if (depth_ > 0 && w == QLatin1String("END"))
            --depth_;
    }

    void finish()
    {
        // Text without content (blanks or comments only) is dropped. All per-statement state
        // resets, including the trigger depth.
        const QString s = current_.trimmed();
        if (content_ && !s.isEmpty())
            out_ << s;
        current_.clear();
        words_.clear();
        depth_ = 0;
        content_ = false;
    }

    const QString& t_;
    QStringList out_;
    QString current_;
    QStringList words_;
    int depth_ = 0;
    bool content_ = false;
};

}  // namespace

QStringList splitSqlScript(const QString& text)
{
    return ScriptSplitter(text).run();
}

QStringList leadingWords(const QString& statement, int count)
{
    QStringList words;
    for (const TextPiece& piece : core::splitQuoted(statement, core::QuoteRules::Sql)) {
        if (words.size() >= count)
            break;
        // Comments are skipped, but a quoted piece ends the scan.
        if (piece.kind == TextPiece::Kind::Comment)
            continue;
        if (!piece.plain())
            break;
        for (qsizetype i = piece.begin; i < piece.end && words.size() < count;) {
            const QChar c = statement[i];
            if (isWordStart(c)) {
                qsizetype end = i + 1;
                while (end < piece.end && isWordChar(statement[end]))
                    ++end;
                words << statement.mid(i, end - i).toUpper();
                i = end;
                continue;
            }
            // Any other character also ends the scan: "select *" with count 3 gives only SELECT.
            if (!c.isSpace())
                return words;
            ++i;
        }
    }
    return words;
}

}  // namespace db
