#include "recipes/recipe_number.h"

#include "db/locks.h"

#include <algorithm>

namespace recipes {

QString recipeNumberText(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString recipeCode(const QString& number)
{
    QString code = number;
    std::reverse(code.begin(), code.end());
    return code;
}

QString freeRecipeNumber(db::Session& session, QDateTime moment)
{
    db::serializeWriters(session, QStringLiteral("Q_ITEMS.receno"));
    // A stock card whose code was emptied gets a reversed moment too, so the
    // codes are looked at as well as the numbers.
    const QString taken = QStringLiteral(
        "SELECT 1 FROM Q_ITEMS WHERE receno = :n OR KODU = :k "
        "UNION ALL SELECT 1 FROM Q_ITEMS_DETAY WHERE receno = :n2 OR ReceteKodu = :k2");
    for (;; moment = moment.addSecs(1)) {
        const QString number = recipeNumberText(moment);
        const QString code = recipeCode(number);
        if (!session.selectOne(taken, {{"n", number}, {"k", code}, {"n2", number}, {"k2", code}}))
            return number;
    }
}

}  // namespace recipes
