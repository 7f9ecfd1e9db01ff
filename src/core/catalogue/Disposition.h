#pragma once
// The instructions a new disposition sheet starts with, in order (the last one empty). The entry
// form writes them into a new sheet's instruction lines; the sample's sheets carry the same.

#include <QStringList>

QStringList DefaultInstructions();
