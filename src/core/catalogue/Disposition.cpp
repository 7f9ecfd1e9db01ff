/*
 * Builds a fresh eight-entry list on each call, so editing one result never affects the next
 * caller.
 */
#include "catalogue/Disposition.h"

QStringList DefaultInstructions()
{
    return {"Laksanakan",   "Ajukan Usulan/ Pertimbangan", "Siapkan Laporan", "Edarkan/ Umumkan",
            "Gandakan/ Fotocopy", "Buat Balasan",          "Biarkan",         ""};
}
