#include "SheetData.h"

#include "CsvReader.h"
#include "XlsxReader.h"

TSheet ReadSheetFile(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return ReadXlsx(fileName);
    return ReadCsv(fileName);
}
