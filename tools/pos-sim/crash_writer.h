#pragma once

#include "db/session.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace pos {

// The writer of the crash test: invoices, waste documents, counts and cash
// rows made, changed and deleted in a loop through the program's own
// services, each command one unit of work. After each unit commits it hands
// `say` one line: "saved KIND KEY" or "deleted KIND KEY"; before a unit that
// deletes or replaces a document, "deleting KIND KEY" (the document may then
// be there or not, whenever the process dies). KIND is fatura, zayi, sayim or
// kasa. Runs `units` units (0: until killed); the journal of earlier runs
// names the documents it may change and delete.
void runCrashWriter(db::Session& session, quint32 seed, int units, const QString& journalFile,
                    const std::function<void(const QString&)>& say);

// What a journal of such lines promises: every document last reported saved
// is there, every one last reported deleted is not.
struct JournalCheck {
    int saved = 0;        // documents that must be there
    int deleted = 0;      // documents that must be gone
    int missing = 0;      // reported saved, not there
    int resurrected = 0;  // reported deleted, there
    QStringList problems;
};
JournalCheck checkJournal(db::Session& session, const QString& journalFile);

}  // namespace pos
