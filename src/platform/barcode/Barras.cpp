#include "Barras.h"

#include <QPainter>
#include <cmath>
#include <memory>
#include <zint.h>

namespace barras {

namespace {

struct LiberaSimbolo
{
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

bool modulo(const zint_symbol& s, int coluna)
{
    // O zint guarda oito módulos por byte, o primeiro no bit mais baixo.
    return (s.encoded_data[0][coluna >> 3] >> (coluna & 7)) & 1;
}

std::optional<QString> codifica(int simbologia, const QString& texto)
{
    const QByteArray dados = texto.toLatin1();
    if (texto.isEmpty() || QString::fromLatin1(dados) != texto)
        return std::nullopt;
    std::unique_ptr<zint_symbol, LiberaSimbolo> s(ZBarcode_Create());
    if (!s)
        return std::nullopt;
    s->symbology = simbologia;
    s->show_hrt = 0;
    s->option_2 = 0; // Code 39: sem dígito verificador
    if (ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(dados.constData()), int(dados.size())) >=
            ZINT_ERROR ||
        s->rows != 1 || s->width <= 0)
        return std::nullopt;
    QString m(s->width, QLatin1Char('0'));
    for (int i = 0; i < s->width; ++i)
        if (modulo(*s, i))
            m[i] = QLatin1Char('1');
    return m;
}

} // namespace

std::optional<QString> ModulosCode39(const QString& texto)
{
    // O zint passaria minúsculas a maiúsculas: o símbolo leria outro código.
    static const QString conjunto = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ -.$/+%");
    for (QChar c : texto)
        if (!conjunto.contains(c))
            return std::nullopt;
    return codifica(BARCODE_CODE39, texto);
}

std::optional<QString> ModulosCode93(const QString& texto)
{
    for (QChar c : texto)
        if (c.unicode() > 127)
            return std::nullopt;
    return codifica(BARCODE_CODE93, texto);
}

std::optional<QString> ModulosEAN13(const QString& texto)
{
    // Com doze algarismos o zint calcularia o verificador, com um '+' faria um complemento: só treze algarismos.
    if (texto.size() != 13)
        return std::nullopt;
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return codifica(BARCODE_EANX, texto);
}

int SilencioAntes(Simbologia s)
{
    return s == Simbologia::EAN13 ? 11 : 10;
}

int SilencioDepois(Simbologia s)
{
    return s == Simbologia::EAN13 ? 7 : 10;
}

QString EmPontos(const QString& modulos, int pontos)
{
    QString r;
    r.reserve(modulos.size() * pontos);
    for (QChar m : modulos)
        r += QString(pontos, m);
    return r;
}

void PintaModulos(QPainter& p, const QRectF& caixa, const QString& modulos, const OpcoesPintura& opcoes)
{
    const int n = int(modulos.size());
    if (n == 0 || caixa.width() <= 0 || caixa.height() <= 0)
        return;
    double largura = opcoes.larguraModulo > 0 ? opcoes.larguraModulo : caixa.width() / n;
    if (largura * n > caixa.width())
        largura = caixa.width() / n;
    // Em pontos inteiros do dispositivo (a impressora, o PDF), barras nítidas; numa tela, onde o ponto da impressora
    // é uma fração de pixel, suavizadas: arredondadas, as barras finas sumiriam ou se juntariam.
    const auto inteiro = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, !(largura >= 1 && inteiro(largura) && inteiro(caixa.left())));
    if (opcoes.espacosBrancos)
        p.fillRect(QRectF(caixa.left(), caixa.top(), largura * n, caixa.height()), Qt::white);
    for (int i = 0; i < n;) {
        if (modulos.at(i) == QLatin1Char('0')) {
            ++i;
            continue;
        }
        int fim = i;
        while (fim < n && modulos.at(fim) != QLatin1Char('0'))
            ++fim;
        p.fillRect(QRectF(caixa.left() + i * largura, caixa.top(), (fim - i) * largura, caixa.height()), Qt::black);
        i = fim;
    }
    p.restore();
}

} // namespace barras
