/*
 * Each builder fills the leading members of a TFieldDesc by brace initialisation, sets the one or
 * two members its kind needs, and returns the copy. Watched only marks its copy as renumbering,
 * and Dated leaves required at its default.
 */
#include "DocumentFields.h"

namespace DocumentFields {

TFieldDesc Watched(TFieldDesc desc)
{
    desc.renumbers = true;
    return desc;
}

TFieldDesc Text(const QString &control, const QString &field, const QString &label, const QString &required,
                const QString &initial)
{
    TFieldDesc desc{control, field, label, fkText, required};
    desc.initial = initial;
    return desc;
}

TFieldDesc Memo(const QString &control, const QString &field, const QString &label, const QString &required,
                int padLines, int padOnLoad)
{
    TFieldDesc desc{control, field, label, fkMemo, required};
    desc.padLines = padLines;
    desc.padOnLoad = padOnLoad;
    return desc;
}

TFieldDesc Dated(const QString &control, const QString &field, const QString &label, NFieldKind kind,
                 const QString &button)
{
    TFieldDesc desc{control, field, label, kind};
    desc.button = button;
    return desc;
}

} // namespace DocumentFields
