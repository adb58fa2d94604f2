// Memória do processo: uma tabela grande esvaziada devolve ao sistema o que as suas linhas ocupavam, mesmo com
// outra memória viva depois delas (o relatório impresso de novo não soma o pico da vez anterior); pelo servidor
// ela pode ficar no processo (o alocador ainda devolve o fim livre da memória quando quer), e a tabela cheia de
// novo não passa do que ocupava da primeira vez.
#include "Testes.h"
#include "memtable/TabelaMemoria.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using db::Tipo;

namespace {
// Memória residente do processo, em bytes.
qint64 residente()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const auto m = QRegularExpression("VmRSS:\\s*(\\d+) kB").match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? m.captured(1).toLongLong() * 1024 : -1;
}
} // namespace

class TstMemoria : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { db::DevolveMemoriaSolta(true); }
    void tabelaGrandeEsvaziadaDevolveAMemoria_data();
    void tabelaGrandeEsvaziadaDevolveAMemoria();
};

void TstMemoria::tabelaGrandeEsvaziadaDevolveAMemoria_data()
{
    QTest::addColumn<bool>("devolve");
    QTest::newRow("motor embutido no processo") << true;
    QTest::newRow("pelo servidor") << false;
}

void TstMemoria::tabelaGrandeEsvaziadaDevolveAMemoria()
{
    QFETCH(bool, devolve);
    db::DevolveMemoriaSolta(devolve);
    db::TabelaMemoria t;
    t.campo("CODIGO", Tipo::Texto, 20).campo("NOME", Tipo::Texto, 60).campo("VALOR", Tipo::Real);
    const auto enche = [&] {
        t.recria();
        for (int i = 0; i < 100000; ++i)
            t.acrescenta(
                {QString("COD%1").arg(i, 10, 10, QChar('0')), QString("PRODUTO DE NOME COMPRIDO %1").arg(i), i});
    };
    enche();
    // Viva, depois das linhas: sem ela, soltar as linhas já encolheria o fim da memória do processo.
    const QByteArray depois(100 * 1024, 'x');
    const qint64 cheia = residente();
    QVERIFY(cheia > 0);
    t.recria();
    const qint64 vazia = residente();
    const QString devolvidos = QString("%1 kB devolvidos").arg((cheia - vazia) / 1024);
    if (devolve) {
        QVERIFY2(cheia - vazia > 12 * 1024 * 1024, qPrintable(devolvidos));
    } else {
        enche(); // a mesma memória de novo
        QVERIFY2(residente() - cheia < 4 * 1024 * 1024,
                 qPrintable(QString("%1 kB a mais").arg((residente() - cheia) / 1024)));
    }
    QCOMPARE(depois.count('x'), 100 * 1024);
}

QUORVEL_TESTE(TstMemoria)
#include "tst_memoria.moc"
