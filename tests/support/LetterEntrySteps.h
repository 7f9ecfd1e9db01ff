#pragma once
// Steps shared by the letter entry form tests: the employees the scripted look-ups return, a
// letter kind's screen with its employee look-ups scripted, and opening and saving its entry
// form as the user does. Needs the user interface library.

#include "ScriptedMessages.h"

#include "framework/TransaksiForm.h"
#include "surat/LetterScreens.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <memory>

namespace TestSupport {

inline const QStringList LetterEmployees = {"Budi Santoso", "Siti Aminah", "Agus Salim"};

// The employee the scripted look-ups return next (index into LetterEmployees); -1: none chosen.
inline int NextPick = 0;

// The letter kind's screen with every employee look-up answered by NextPick instead of the
// employee list (employee n has the id n + 1).
inline TDocumentScreen ScriptedLetterScreen(const QString &table)
{
    TDocumentScreen screen = *LetterScreen(table);
    for (TFieldGroup &group : screen.groups)
        for (TFieldDesc &desc : group.fields)
            if (desc.kind == fkEmployee)
                desc.pick = [](const QString &) -> std::optional<TPickedRow> {
                    if (NextPick < 0)
                        return std::nullopt;
                    return TPickedRow{{"idkaryawan", QString::number(NextPick + 1)},
                                      {"nama", LetterEmployees.at(NextPick)}};
                };
    return screen;
}

// Opens the entry form of the screen (a new letter, or the stored one of id) into entry, shown
// and kept when closed.
inline TfrmTransaksi *OpenLetterEntry(std::unique_ptr<TfrmTransaksi> &entry, const TDocumentScreen &screen,
                                      const QVariant &id = QVariant())
{
    entry.reset();
    entry.reset(CreateEntryForm(screen, id));
    entry->setAttribute(Qt::WA_DeleteOnClose, false);
    entry->show();
    return entry.get();
}

inline QLineEdit *LetterEdit(TfrmTransaksi *form, const QString &control)
{
    return qobject_cast<QLineEdit *>(form->Editor(control));
}

// Clicks "Simpan" with the answer to the final question; true when the save stored the letter.
inline bool SaveLetter(TScriptedMessages &messages, TfrmTransaksi *form, bool answer = true)
{
    messages.Clear();
    if (messages.PendingAnswers() == 0) // left by a save the checks stopped
        messages.Answer(answer);
    form->btnSimpan->click();
    return messages.Texts().contains("Transaksi berhasil disimpan");
}

} // namespace TestSupport
