#include "DepreciationPrint.h"

#include "db/KvDB.h"
#include "util/Errors.h"
#include "util/Messages.h"

namespace {

TDepreciationLauncher &Launcher()
{
    static TDepreciationLauncher launcher;
    return launcher;
}

void DefaultLauncher(int kind, const QVariant &parameter, bool design)
{
    (void)kind;
    (void)parameter;
    (void)design;
    throw EInvError("Peluncur laporan belum tersedia");
}

} // namespace

void SetDepreciationLauncher(TDepreciationLauncher launcher) { Launcher() = std::move(launcher); }

void PrintDepreciationList(int kind, bool design)
{
    const int year = KvDB()->ServerTime().date().year();
    try {
        if (Launcher())
            Launcher()(kind, year, design);
        else
            DefaultLauncher(kind, year, design);
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        ShowWarning("Tidak bisa mencetak Data\nPesan kesalahan : " + QString::fromUtf8(e.what()), true);
    }
}
