#pragma once
// The parent look-up of the code screens: a code screen's list shown modally in select mode,
// filtered by a keyword, returning the chosen row. The child screens and the asset registers
// use it as the pick routine of their parent fields (CodeDescriptions.cpp).

#include "catalogue/FieldDesc.h"

#include <QString>
#include <optional>

// Shows the list of the code screen (class name, "TfrmInv_KelompokBarang") as a modal look-up
// with the keyword in its search box. The add / edit / delete / print bar shows only with the
// view right on the screen's module. Returns the current row when closed with Pilih (a double
// click or Enter on a row), nothing when left otherwise.
std::optional<TPickedRow> PickCodeRow(const QString &className, const QString &keyword);
