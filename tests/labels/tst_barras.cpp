// O padrão do EAN-13 e o seu desenho, as linhas do Code 39 e do Code 93 e a pintura das barras:
// cada símbolo desenhado é lido pelo zbarimg.
#include "Leitura.h"
#include "Testes.h"
#include "barcode/Barras.h"
#include "db/Erros.h"
#include "labels/CodigoBarras.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

// Os módulos de um EAN-13 pelo zint, para comparar com os do desenho da figura.
QString modulosZint(const QString& codigo)
{
    return barras::ModulosEAN13(codigo).value_or(QString());
}

// Os módulos numa imagem que o zbarimg lê: 3 pixels por módulo, 60 de altura, margens brancas.
QImage imagemDosModulos(const QString& modulos)
{
    QImage img(int(modulos.size()) * 3 + 120, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    barras::PintaModulos(p, QRectF(60, 20, modulos.size() * 3, 60), modulos, {.larguraModulo = 3});
    return img;
}

} // namespace

class TstBarras : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ean13ComoANorma_data();
    void ean13ComoANorma();
    void ean13SemConferirOVerificador();
    void ean13Recusado_data();
    void ean13Recusado();
    void desenhaEAN13NaFigura();
    void simbolosDoZintSeLeem_data();
    void simbolosDoZintSeLeem();
    void semSimboloParaOQueNaoSeCodifica_data();
    void semSimboloParaOQueNaoSeCodifica();
    void simboloDaEtiqueta_data();
    void simboloDaEtiqueta();
    void simboloLargoSaiInteiroNaCaixa();
};

void TstBarras::ean13ComoANorma_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::newRow("4006381333931") << "4006381333931";
    QTest::newRow("7891234567895") << "7891234567895";
    QTest::newRow("9780201379624") << "9780201379624";
    QTest::newRow("0012345678905") << "0012345678905";
    // Com os de cima, as dez linhas da tabela de paridade.
    for (const char* c :
         {"1789123456787", "2789123456786", "3789123456785", "5789123456783", "6789123456782", "8789123456780"})
        QTest::newRow(c) << QString(c);
}

void TstBarras::ean13ComoANorma()
{
    QFETCH(QString, codigo);
    const QString m = ModulosEAN13(codigo);
    QCOMPARE(m.size(), 95);
    QCOMPARE(m, modulosZint(codigo));
    QCOMPARE(m.mid(45, 5), QString("01010"));
    QCOMPARE(LeCodigos(imagemDosModulos(m)), QStringList{"EAN-13:" + codigo});
}

void TstBarras::ean13SemConferirOVerificador()
{
    // 13º dígito errado: codificado como está (só os últimos sete módulos antes da guarda mudam).
    const QString certo = ModulosEAN13("4006381333931");
    const QString errado = ModulosEAN13("4006381333932");
    QCOMPARE(errado.left(85), certo.left(85));
    QCOMPARE(errado.mid(85, 7), QString("1101100")); // 2 no conjunto C
    QCOMPARE(errado.right(3), QString("101"));
    // Primeiro caractere que não é dígito: paridade da linha 0, toda a metade esquerda no conjunto A.
    const QString letra = ModulosEAN13("X006381333935");
    QCOMPARE(letra, ModulosEAN13("0006381333935"));
    QCOMPARE(letra, modulosZint("0006381333935"));
    // Caracteres depois do 13º são ignorados.
    QCOMPARE(ModulosEAN13("4006381333931999"), certo);
}

void TstBarras::ean13Recusado_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::newRow("curto") << "400638133393";
    QTest::newRow("letra no meio") << "40063813A3931";
    QTest::newRow("vazio") << "";
}

void TstBarras::ean13Recusado()
{
    QFETCH(QString, codigo);
    QVERIFY_THROWS_EXCEPTION(db::ErroConversao, ModulosEAN13(codigo));
    // Nada é pintado.
    QImage figura(105, 73, QImage::Format_RGB32);
    figura.fill(Qt::red);
    QVERIFY_THROWS_EXCEPTION(db::ErroConversao, DesenhaEAN13(codigo, figura));
    for (int x = 0; x < figura.width(); ++x)
        QCOMPARE(QColor(figura.pixel(x, 10)), QColor(Qt::red));
}

void TstBarras::desenhaEAN13NaFigura()
{
    const QString m = ModulosEAN13("7891234567895");
    QImage figura(120, 90, QImage::Format_RGB32);
    figura.fill(Qt::red);
    DesenhaEAN13("7891234567895", figura);
    // Colunas 10 a 104, linhas 0 a 85: o módulo i na coluna 9 + i; os claros em branco.
    for (int i = 1; i <= 95; ++i)
        for (int y : {0, 40, 85})
            QCOMPARE(QColor(figura.pixel(9 + i, y)), m.at(i - 1) == '1' ? QColor(Qt::black) : QColor(Qt::white));
    for (int y : {0, 85})
        for (int x : {9, 105})
            QCOMPARE(QColor(figura.pixel(x, y)), QColor(Qt::red));
    QCOMPARE(QColor(figura.pixel(50, 86)), QColor(Qt::red));

    // A figura de 105 x 73 da tela corta as barras na borda; ampliada com margens, o símbolo se lê.
    QImage tela(105, 73, QImage::Format_RGB32);
    tela.fill(Qt::white);
    DesenhaEAN13("9780201379624", tela);
    QImage leitura(105 * 4 + 80, 73 * 4, QImage::Format_RGB32);
    leitura.fill(Qt::white);
    QPainter(&leitura).drawImage(QPoint(40, 0), tela.scaled(105 * 4, 73 * 4));
    QCOMPARE(LeCodigos(leitura), QStringList{"EAN-13:9780201379624"});
}

// Os módulos do zint numa simbologia: "39", "93" ou "EAN".
std::optional<QString> modulosDe(const QString& simbologia, const QString& texto)
{
    return simbologia == "39"   ? barras::ModulosCode39(texto)
           : simbologia == "93" ? barras::ModulosCode93(texto)
                                : barras::ModulosEAN13(texto);
}

void TstBarras::simbolosDoZintSeLeem_data()
{
    QTest::addColumn<QString>("simbologia");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("lido");
    QTest::newRow("39 numérico") << "39"
                                 << "000012"
                                 << "CODE-39:000012";
    QTest::newRow("39 com sinais") << "39"
                                   << "AB-12 $/+%."
                                   << "CODE-39:AB-12 $/+%.";
    QTest::newRow("93 numérico") << "93"
                                 << "000012"
                                 << "CODE-93:000012";
    QTest::newRow("93 letras") << "93"
                               << "ABC-12"
                               << "CODE-93:ABC-12";
    QTest::newRow("93 13 dígitos") << "93"
                                   << "4006381333932"
                                   << "CODE-93:4006381333932";
    QTest::newRow("EAN-13") << "EAN"
                            << "7891234567895"
                            << "EAN-13:7891234567895";
    QTest::newRow("EAN-13 de zero") << "EAN"
                                    << "0012345678905"
                                    << "EAN-13:0012345678905";
}

void TstBarras::simbolosDoZintSeLeem()
{
    QFETCH(QString, simbologia);
    QFETCH(QString, texto);
    QFETCH(QString, lido);
    const auto m = modulosDe(simbologia, texto);
    QVERIFY(m);
    // Sem zonas de silêncio: começa e termina numa barra.
    QCOMPARE(m->front(), QChar('1'));
    QCOMPARE(m->back(), QChar('1'));
    QCOMPARE(LeCodigos(imagemDosModulos(*m)), QStringList{lido});
    if (simbologia == "93") // os dois verificadores: início, dados, C, K, fim e a barra final
        QCOMPARE(m->size(), (texto.size() + 4) * 9 + 1);
    if (simbologia == "EAN") // o mesmo padrão da figura
        QCOMPARE(*m, ModulosEAN13(texto));
}

void TstBarras::semSimboloParaOQueNaoSeCodifica_data()
{
    QTest::addColumn<QString>("simbologia");
    QTest::addColumn<QString>("texto");
    QTest::newRow("39 minúscula") << "39"
                                  << "abc";
    QTest::newRow("39 asterisco") << "39"
                                  << "A*B";
    QTest::newRow("39 acento") << "39"
                               << "AÇO";
    QTest::newRow("39 vazio") << "39"
                              << "";
    QTest::newRow("93 acento") << "93"
                               << "AÇO";
    QTest::newRow("93 vazio") << "93"
                              << "";
    QTest::newRow("EAN verificador errado") << "EAN"
                                            << "4006381333932";
    QTest::newRow("EAN de doze") << "EAN"
                                 << "400638133393";
    QTest::newRow("EAN com complemento") << "EAN"
                                         << "40063813+12";
    QTest::newRow("EAN com letra") << "EAN"
                                   << "40063813A3931";
}

void TstBarras::semSimboloParaOQueNaoSeCodifica()
{
    QFETCH(QString, simbologia);
    QFETCH(QString, texto);
    QVERIFY(!modulosDe(simbologia, texto));
}

void TstBarras::simboloDaEtiqueta_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("code39");
    QTest::addColumn<QString>("lido");
    QTest::newRow("EAN-13") << "7891234567895" << true << "EAN-13:7891234567895";
    QTest::newRow("EAN-13 com brancos") << " 7891234567895 " << false << "EAN-13:7891234567895";
    QTest::newRow("verificador errado, 39") << "4006381333932" << true << "CODE-39:4006381333932";
    QTest::newRow("verificador errado, 93") << "4006381333932" << false << "CODE-93:4006381333932";
    QTest::newRow("sinal não é EAN") << "+123456789012" << true << "CODE-39:+123456789012";
    QTest::newRow("seis dígitos, 93") << "000012" << false << "CODE-93:000012";
    QTest::newRow("letra em 13, 39") << "789123456789X" << true << "CODE-39:789123456789X";
    QTest::newRow("minúscula, 39: nada") << "abc" << true << "";
}

void TstBarras::simboloDaEtiqueta()
{
    QFETCH(QString, codigo);
    QFETCH(bool, code39);
    QFETCH(QString, lido);
    const QString m = ModulosEtiqueta(codigo, code39 ? Alternativo::Code39 : Alternativo::Code93);
    if (lido.isEmpty()) {
        QVERIFY(m.isEmpty());
        return;
    }
    QCOMPARE(LeCodigos(imagemDosModulos(m)), QStringList{lido});
}

void TstBarras::simboloLargoSaiInteiroNaCaixa()
{
    // 127 módulos numa caixa de 100 pixels com módulo de 1: estreitados, cabem inteiros.
    const QString m = *barras::ModulosCode39("000012");
    QImage img(200, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        barras::PintaModulos(p, QRectF(50, 0, 100, 20), m, {.larguraModulo = 1});
    }
    int primeira = -1, ultima = -1;
    for (int x = 0; x < img.width(); ++x)
        if (QColor(img.pixel(x, 10)) != QColor(Qt::white)) {
            if (primeira < 0)
                primeira = x;
            ultima = x;
        }
    QCOMPARE(primeira, 50);
    QVERIFY2(ultima >= 148 && ultima <= 149, qPrintable(QString::number(ultima)));
}

QUORVEL_TESTE(TstBarras)
#include "tst_barras.moc"
