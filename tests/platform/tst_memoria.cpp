// Memória do processo: uma tabela grande esvaziada devolve ao sistema o que as suas linhas ocupavam, mesmo com
// outra memória viva depois delas (o relatório impresso de novo não soma o pico da vez anterior), com as células
// soltas pelas linhas ou em blocos; pelo servidor ela pode ficar no processo (o alocador ainda devolve o fim livre
// da memória quando quer), e a tabela cheia de novo não passa do que ocupava da primeira vez.
#include "Testes.h"
#include "memtable/TabelaMemoria.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using db::Tipo;

namespace {
// Memória do processo, em bytes: a residente ou, com "VmSize", a mapeada.
qint64 residente(const char* campo = "VmRSS")
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const auto m = QRegularExpression(QString::fromLatin1(campo) + ":\\s*(\\d+) kB").match(QString::fromLatin1(f.readAll()));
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
    QTest::addColumn<bool>("reserva"); // as células em blocos (TabelaMemoria::reserva)
    QTest::newRow("motor embutido no processo") << true << false;
    QTest::newRow("pelo servidor") << false << false;
    QTest::newRow("motor embutido, células em blocos") << true << true;
    QTest::newRow("pelo servidor, células em blocos") << false << true;
}

void TstMemoria::tabelaGrandeEsvaziadaDevolveAMemoria()
{
#ifdef __SANITIZE_ADDRESS__
    QSKIP("Com o AddressSanitizer a memória é do alocador dele, que não a devolve como o da biblioteca C.");
#endif
    QFETCH(bool, devolve);
    QFETCH(bool, reserva);
    db::DevolveMemoriaSolta(devolve);
    db::TabelaMemoria t;
    t.campo("CODIGO", Tipo::Texto, 20).campo("NOME", Tipo::Texto, 60).campo("VALOR", Tipo::Real);
    const auto enche = [&] {
        t.recria();
        if (reserva)
            t.reserva(100000);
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
    } else if (!reserva) {
        enche(); // a mesma memória de novo
        QVERIFY2(residente() - cheia < 4 * 1024 * 1024,
                 qPrintable(QString("%1 kB a mais").arg((residente() - cheia) / 1024)));
    } else {
        // O bloco fica para a carga seguinte, que não pede outro ao sistema. (A residente não serve aqui: os
        // textos novos podem cair em memória solta que os casos anteriores devolveram.)
        const qint64 mapeada = residente("VmSize");
        enche();
        QVERIFY2(residente("VmSize") - mapeada < 4 * 1024 * 1024,
                 qPrintable(QString("%1 kB a mais").arg((residente("VmSize") - mapeada) / 1024)));
    }
    QCOMPARE(depois.count('x'), 100 * 1024);
}

QUORVEL_TESTE(TstMemoria)
#include "tst_memoria.moc"
