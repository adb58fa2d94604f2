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
#include <memory>
#include <zint.h>

namespace {

// Os módulos de um EAN-13 pelo zint, para comparar com os nossos.
QString modulosZint(const QString& codigo)
{
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> s(ZBarcode_Create(), ZBarcode_Delete);
    s->symbology = BARCODE_EANX;
    const QByteArray d = codigo.toLatin1();
    if (ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(d.constData()), int(d.size())) >= ZINT_ERROR)
        return {};
    QString m;
    for (int i = 0; i < s->width; ++i)
        m += (s->encoded_data[0][i >> 3] >> (i & 7)) & 1 ? QLatin1Char('1') : QLatin1Char('0');
    return m;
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
    void code39ECode93SeLeem_data();
    void code39ECode93SeLeem();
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

void TstBarras::code39ECode93SeLeem_data()
{
    QTest::addColumn<bool>("code39");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("lido");
    QTest::newRow("39 numérico") << true << "000012"
                                 << "CODE-39:000012";
    QTest::newRow("39 com sinais") << true << "AB-12 $/+%."
                                   << "CODE-39:AB-12 $/+%.";
    QTest::newRow("93 numérico") << false << "000012"
                                 << "CODE-93:000012";
    QTest::newRow("93 letras") << false << "ABC-12"
                               << "CODE-93:ABC-12";
    QTest::newRow("93 13 dígitos") << false << "4006381333932"
                                   << "CODE-93:4006381333932";
}

void TstBarras::code39ECode93SeLeem()
{
    QFETCH(bool, code39);
    QFETCH(QString, texto);
    QFETCH(QString, lido);
    const auto m = code39 ? barras::ModulosCode39(texto) : barras::ModulosCode93(texto);
    QVERIFY(m);
    // Sem zonas de silêncio: começa e termina numa barra.
    QCOMPARE(m->front(), QChar('1'));
    QCOMPARE(m->back(), QChar('1'));
    QCOMPARE(LeCodigos(imagemDosModulos(*m)), QStringList{lido});
    if (!code39) // os dois verificadores: início, dados, C, K, fim e a barra final
        QCOMPARE(m->size(), (texto.size() + 4) * 9 + 1);
}

void TstBarras::semSimboloParaOQueNaoSeCodifica_data()
{
    QTest::addColumn<bool>("code39");
    QTest::addColumn<QString>("texto");
    QTest::newRow("39 minúscula") << true << "abc";
    QTest::newRow("39 asterisco") << true << "A*B";
    QTest::newRow("39 acento") << true << "AÇO";
    QTest::newRow("39 vazio") << true << "";
    QTest::newRow("93 acento") << false << "AÇO";
    QTest::newRow("93 vazio") << false << "";
}

void TstBarras::semSimboloParaOQueNaoSeCodifica()
{
    QFETCH(bool, code39);
    QFETCH(QString, texto);
    QVERIFY(!(code39 ? barras::ModulosCode39(texto) : barras::ModulosCode93(texto)));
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
