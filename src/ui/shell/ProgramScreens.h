#pragma once
// The program's screens behind the main window's actions, in one list: the administration
// screens, the inventory code screens, the asset registers and the regulation documents.

#include "ActionRegistry.h"

// Every action of the program with its show routine; each action appears once.
QList<TActionEntry> ProgramScreenActions();
// Registers them all (main does this once, before the main window is created).
void RegisterProgramScreens();
