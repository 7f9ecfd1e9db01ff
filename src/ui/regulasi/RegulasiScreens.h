#pragma once
// The screens of the director's regulations, decisions, instructions, circulars, standard
// operating procedures and agreements: each a document list and an entry form built from its
// description (framework/DocumentScreen.h), opened by its main-window action.

#include "framework/DocumentScreen.h"
#include "shell/ActionRegistry.h"

// The six descriptions, in the order of the document catalogue's RegulationKinds(), each built
// by the builder registered under its kind's action.
const QList<TDocumentScreen> &RegulationScreens();
// The description of the kind whose header table is the table; nullptr when none.
const TDocumentScreen *RegulationScreen(const QString &table);

// The main-window actions of the six lists with their show routines.
QList<TActionEntry> RegulationScreenActions();
