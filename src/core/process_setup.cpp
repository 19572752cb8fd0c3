/*
 * Fixes Qt's global hash seed before any text is hashed.
 */
#include "core/process_setup.h"

#include <QHashSeed>

namespace core {

void prepareProcess()
{
    QHashSeed::setDeterministicGlobalSeed();
}

}  // namespace core
