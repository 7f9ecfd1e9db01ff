/*
 * Derives what a described field's pick writes, and which columns a list of fields writes, leaving
 * out picked names and fields without a column.
 */
#include "catalogue/FieldDesc.h"

QList<TPickCopy> PickCopies(const TFieldDesc &desc)
{
    // An employee look-up without copies of its own writes the picked idkaryawan into field and
    // nama into nameField.
    if (desc.kind == fkEmployee && desc.copies.isEmpty())
        return {{"idkaryawan", desc.field}, {"nama", desc.nameField}};
    return desc.copies;
}

QStringList EditedColumns(const QList<TFieldDesc> &fields)
{
    QStringList columns;
    for (const TFieldDesc &f : fields)
        if (!f.field.isEmpty() && f.kind != fkPick)
            columns << f.field;
    return columns;
}
