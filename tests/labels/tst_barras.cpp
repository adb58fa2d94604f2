// O padrão do EAN-13 e o seu desenho, as linhas do Code 39 e do Code 93 e a pintura das barras:
// cada símbolo desenhado é lido pelo zbarimg.
#include "Leitura.h"
#include "Testes.h"
#include "barcode/Barras.h"
#include "db/Erros.h"
#include "labels/CodigoBarras.h"
#include "labels/Etiquetas.h"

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
    void barrasFinasNaoSomemNaTela();
    void pontosNoEspacoDaEtiqueta_data();
    void pontosNoEspacoDaEtiqueta();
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
    const QString m = SimboloEtiqueta(codigo, code39 ? Alternativo::Code39 : Alternativo::Code93).modulos;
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

void TstBarras::barrasFinasNaoSomemNaTela()
{
    // A prévia a 96 pontos por polegada: um ponto de 1/300 de polegada é 0,32 pixel. Cada barra deixa tinta
    // no seu lugar (suavizada), nenhuma some no arredondamento.
    const QString pontos = barras::EmPontos(*barras::ModulosCode39("KX3-7.Q2W9B5ZZ"), 1);
    const double largura = 96.0 / 300;
    QImage img(int(pontos.size() * largura) + 20, 10, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        barras::PintaModulos(p, QRectF(10.3, 0, pontos.size() * largura, 10), pontos, {.larguraModulo = largura});
    }
    int barrasSemTinta = 0;
    for (int i = 0; i < pontos.size();) {
        int fim = i;
        while (fim < pontos.size() && pontos.at(fim) == QChar('1'))
            ++fim;
        if (fim > i) {
            bool tinta = false;
            for (int x = int(10.3 + i * largura); x <= int(10.3 + fim * largura); ++x)
                tinta = tinta || qGray(img.pixel(x, 5)) < 255;
            barrasSemTinta += !tinta;
        }
        i = std::max(fim, i + 1);
    }
    QCOMPARE(barrasSemTinta, 0);
    // Em pontos inteiros do dispositivo, as barras saem nítidas: só preto e branco.
    QImage nitida(int(pontos.size()) * 2 + 20, 10, QImage::Format_RGB32);
    nitida.fill(Qt::white);
    {
        QPainter p(&nitida);
        barras::PintaModulos(p, QRectF(10, 0, pontos.size() * 2, 10), pontos, {.larguraModulo = 2});
    }
    for (int x = 0; x < nitida.width(); ++x)
        QVERIFY(qGray(nitida.pixel(x, 5)) == 0 || qGray(nitida.pixel(x, 5)) == 255);
}

void TstBarras::pontosNoEspacoDaEtiqueta_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QList<double>>("xs"); // pixels de relatório, a partir da margem esquerda de 10 mm
    QTest::addColumn<double>("caixa");     // pixels
    QTest::addColumn<double>("fim");       // pixels
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QList<int>>("pontos"); // pontos por módulo de cada posição (0: nada se imprime)
    // 000012 em Code 39: 103 módulos; em Code 93: 91; um EAN-13: 95. A 300 pontos por polegada, 1 pixel é
    // 3,125 pontos; a margem de 10 mm, 118,1: a posição 0 começa no ponto 119.
    QTest::newRow("curto: o pixel do desenho em pontos inteiros")
        << 300 << QList<double>{0} << 161.0 << 700.0 << QStringList{"39:000012"} << QList<int>{3};
    QTest::newRow("caixa de 250 pontos: 2 pontos") << 300 << QList<double>{0} << 80.0 << 700.0 << QStringList{"39:000012"}
                                                   << QList<int>{2};
    QTest::newRow("caixa de 94 pontos: nada") << 300 << QList<double>{0} << 30.0 << 700.0 << QStringList{"39:000012"}
                                              << QList<int>{0};
    // Do ponto 119 ao 459 (a posição 1 a 109 pixels): 340 pontos, 309 do símbolo e 31 para a zona de silêncio.
    QTest::newRow("vizinho Code 39: dez módulos entre os dois")
        << 300 << QList<double>{0, 109} << 161.0 << 700.0 << QStringList{"39:000012", "39:000012"}
        << QList<int>{3, 3};
    QTest::newRow("vizinho EAN-13: os onze módulos dele")
        << 300 << QList<double>{0, 109} << 161.0 << 700.0 << QStringList{"39:000012", "EAN:7891234567895"}
        << QList<int>{2, 3};
    // 308,5 pontos até o fim: 285 do EAN-13 e 21 dos sete módulos depois dele.
    QTest::newRow("EAN-13 junto ao fim: sete módulos depois")
        << 300 << QList<double>{0} << 161.0 << 99.0 << QStringList{"EAN:7891234567895"} << QList<int>{3};
    // ABC-1: 90 módulos; a 296 pontos do fim, 270 + 21 caberiam, mas o Code 39 pede dez módulos depois.
    QTest::newRow("Code 39 junto ao fim: dez módulos depois")
        << 300 << QList<double>{0} << 161.0 << 95.0 << QStringList{"39:ABC-1"} << QList<int>{2};
    // A etiqueta seguinte começa a 40 pixels (125 pontos) e não tem símbolo: a borda dela ainda vale.
    QTest::newRow("vizinho sem símbolo: a borda dele") << 300 << QList<double>{0, 40} << 161.0 << 700.0
                                                       << QStringList{"39:000012", ""} << QList<int>{1, 0};
    // A 203 pontos por polegada, 1 pixel é 2,1 pontos.
    QTest::newRow("impressora de etiquetas: 2 pontos") << 203 << QList<double>{10} << 120.0 << 700.0
                                                       << QStringList{"93:000012"} << QList<int>{2};
    QTest::newRow("impressora de etiquetas, 14 caracteres: 1 ponto")
        << 203 << QList<double>{10} << 120.0 << 700.0 << QStringList{"93:KX3-7.Q2W9B5ZZ"} << QList<int>{1};
}

void TstBarras::pontosNoEspacoDaEtiqueta()
{
    QFETCH(int, dpi);
    QFETCH(QList<double>, xs);
    QFETCH(double, caixa);
    QFETCH(double, fim);
    QFETCH(QStringList, codigos);
    QFETCH(QList<int>, pontos);
    QList<double> mm;
    for (double x : std::as_const(xs))
        mm.append(relatorio::Px(x));
    const SimbolosDaLinha linha(mm, caixa, mm, relatorio::Px(fim), 10, dpi);
    QList<barras::Simbolo> simbolos;
    for (const QString& c : std::as_const(codigos)) {
        const QString tipo = c.section(':', 0, 0), texto = c.section(':', 1);
        simbolos.append(c.isEmpty() ? barras::Simbolo()
                        : tipo == "39" ? barras::Simbolo{barras::Simbologia::Code39, *barras::ModulosCode39(texto)}
                        : tipo == "93" ? barras::Simbolo{barras::Simbologia::Code93, *barras::ModulosCode93(texto)}
                                       : barras::Simbolo{barras::Simbologia::EAN13, *barras::ModulosEAN13(texto)});
    }
    const QStringList r = linha.pontos(simbolos);
    QCOMPARE(r.size(), pontos.size());
    for (int k = 0; k < r.size(); ++k)
        QCOMPARE(r.at(k), pontos.at(k) ? barras::EmPontos(simbolos.at(k).modulos, pontos.at(k)) : QString());
    // A caixa começa no primeiro ponto inteiro da impressora a partir do desenho, contado da borda do papel.
    const AlturasDaEtiqueta alturas(relatorio::Px(71), 48, 17, {});
    const double ponto = 25.4 / dpi;
    for (int k = 0; k < r.size(); ++k) {
        const double x = 10 + linha.elemento(k, alturas).x;
        QVERIFY2(std::abs(x / ponto - std::round(x / ponto)) < 1e-6, qPrintable(QString::number(x / ponto)));
        QVERIFY(x >= 10 + mm.at(k) - 1e-9 && x < 10 + mm.at(k) + ponto);
    }
}

QUORVEL_TESTE(TstBarras)
#include "tst_barras.moc"
