#pragma once

#include "db/session.h"

#include <QDateTime>
#include <QString>

namespace recipes {

// A recipe number (receno) is the moment the recipe was created as text,
// day first ("09.12.2026 21:30:15"); the recipe card's code (KODU, the lines'
// ReceteKodu) is that text reversed character by character.
QString recipeNumberText(const QDateTime& moment);
QString recipeCode(const QString& number);

// The number for a recipe created at `moment`: that moment's text, or the
// next second whose number and code no card and no recipe line uses yet (two
// recipes created in the same second would otherwise share their lines).
// Run it in the unit of work that writes the card: writers of recipe numbers
// wait for each other there until it ends.
QString freeRecipeNumber(db::Session& session, QDateTime moment);

}  // namespace recipes
