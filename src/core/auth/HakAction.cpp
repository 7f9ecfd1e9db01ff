/*
 * Maps each right to its user_hakakses column name; a value outside the five gives an empty text.
 */
#include "HakAction.h"

QString HakColumnName(NHakAction action)
{
    switch (action) {
    case haStatus: return QStringLiteral("Status");
    case haTambah: return QStringLiteral("Tambah");
    case haUbah: return QStringLiteral("Ubah");
    case haHapus: return QStringLiteral("Hapus");
    case haCetak: return QStringLiteral("Cetak");
    }
    return QString();
}
