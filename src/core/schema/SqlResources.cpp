/*
 * Reads the resource ":/sql/<name>" as UTF-8 text; the EInvError names the file when it cannot
 * open.
 */
#include "SqlResources.h"

#include "util/Errors.h"

#include <QFile>

QString SqlResource(const QString &name)
{
    QFile file(":/sql/" + name);
    if (!file.open(QIODevice::ReadOnly))
        throw EInvError("Skrip SQL tidak ditemukan: " + name);
    return QString::fromUtf8(file.readAll());
}
