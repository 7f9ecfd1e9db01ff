#pragma once
// One search over the documents of every kind: a text is looked for in the number, the subject,
// the addressee or sender (the columns the agenda books show, docs/AgendaBooks.h), and the
// names of the employees the document names (its roles), of the kinds given (those the user
// may view). The rows found carry the kind's place in the catalogue, the document's id, number,
// date and a short description, newest first, at most SearchRowLimit of them.
#include <QList>
#include <QString>

struct TDocumentKind;

inline constexpr int SearchRowLimit = 500;

// The statement of the search: columns urutan (the kind's index in DocumentKinds()), jenis,
// id, nomor, tanggal, ringkas. siblingDatabase names the database of the employees ("" the
// current one). An empty text or no kinds gives a statement without rows.
QString DocumentSearchSQL(const QString &text, const QList<const TDocumentKind *> &kinds, const QString &siblingDatabase);
