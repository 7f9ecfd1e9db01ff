/*
 * A Qt test with one check that always passes, so it fails only if the build or test harness does.
 */
#include <QtTest>
class TSmokeTest : public QObject {
    Q_OBJECT
private slots:
    void Builds() { QVERIFY(true); }
};
// Supplies main() with a non-GUI application object that runs every private slot.
QTEST_GUILESS_MAIN(TSmokeTest)
#include "Smoke.moc"
