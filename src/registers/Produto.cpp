/*
 * Product operations outside any screen. They cover proposing the next numeric code and inserting
 * a product while recognizing a duplicate code. They delete a product with its stock entries and
 * record opening stock with a matching ESTFIC entry. They link a supplier once and format a margin
 * from price and cost. They copy fields from another product into an edited row. Finally, they map
 * a code to a photo path under the images folder and store a resized JPEG there.
 */
#include "Produto.h"

#include "NormalizaCodigo.h"
#include "common/UnitBiblioteca.h"
#include "db/Conversao.h"
#include "db/Transacao.h"
#include "session/UnitLogON.h"
#include "shell/Gravacao.h"
#include "shell/Instalacao.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSqlQuery>
#include <cmath>

namespace cadastro {

QString ProximoCodigo(const QSqlDatabase& banco)
{
    // qint64 keeps maior + 1 from overflowing when the highest code is 2147483647.
    qint64 maior = 0;
    QSqlQuery q = db::Executa(banco, QStringLiteral("SELECT CODIGO FROM PRODUTOS"));
    // Only codes that parse as 32-bit integers count. For "000012", "7891234567890" and "ABC", the
    // second overflows and the third is not a number, so the result is "13".
    while (db::ProximaLinha(q))
        if (const std::optional<int> n = NumeroDoCodigo(q.value(0).toString().trimmed()); n && *n > maior)
            maior = *n;
    return QString::number(maior + 1);
}

void CriaProduto(const QString& codigo, const QSqlDatabase& banco)
{
    // The ID is taken before the insert, so a failed insert still consumes a generator value.
    const int id = GeraNovoId(QStringLiteral("PRODUTO"), banco);
    try {
        db::Executa(banco, QStringLiteral("INSERT INTO PRODUTOS (ID, CODIGO) VALUES (?, ?)"), {id, codigo});
    } catch (const db::ErroBanco& e) {
        // A duplicate is recognized by the constraint name in the error text, or by finding the
        // code now present. Any other database error is rethrown unchanged.
        const bool existe =
            e.texto().contains(QLatin1String("PRODUTOS_CODIGO"), Qt::CaseInsensitive) ||
            db::ValorUnico(banco, QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE CODIGO = ?"), {codigo}).toInt() > 0;
        if (!existe)
            throw;
        throw db::Erro(QStringLiteral("O produto ") + codigo +
                       QStringLiteral(" acabou de ser cadastrado em outra estação.\rEle será mostrado como está no banco."));
    }
}

void ExcluiProduto(int id, const QString& codigo, const QSqlDatabase& banco)
{
    db::Transacao t(banco);
    // Stock entries are removed before the product row, and both deletions become permanent only
    // at confirma.
    db::Executa(banco, QStringLiteral("DELETE FROM ESTFIC WHERE CODIGO = ?"), {codigo});
    db::Executa(banco, QStringLiteral("DELETE FROM PRODUTOS WHERE ID = ?"), {id});
    t.confirma();
}

void GravaEstoqueInicial(const QString& codigo, double quantidade, const QDate& data, const QSqlDatabase& banco)
{
    // Com a linha do produto num lançamento de outra estação, vai de novo quando ele termina.
    db::Transacao::Executa(
        [&](db::Transacao&) {
            QSqlQuery q = db::Executa(banco, QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = ? WHERE CODIGO = ?"),
                                      {quantidade, codigo});
            // No matching product means no row was updated. The error is thrown before the ESTFIC
            // insert, so no stock entry is recorded.
            if (q.numRowsAffected() <= 0)
                throw db::Erro(QStringLiteral("Produto ") + codigo +
                               QStringLiteral(" não localizado: o estoque inicial não foi gravado."));
            db::Executa(
                banco,
                QStringLiteral("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA) VALUES (?, ?, ?, ?, ?)"),
                {GeraNovoId(QStringLiteral("EstFic"), banco), codigo, data, QStringLiteral("Estoque Inicial"),
                 quantidade});
        },
        banco);
}

bool LigaFornecedor(const QString& produto, int fornecedor, const QString& nome, const QSqlDatabase& banco)
{
    bool gravou = false;
    db::Transacao::Executa(
        [&](db::Transacao&) {
            // Reset on every run of the lambda, so a retried run does not keep the result of an
            // earlier attempt.
            gravou = false;
            const int ja = db::ValorUnico(banco,
                                          QStringLiteral("SELECT COUNT(*) FROM FORNEPROD WHERE FORNE = ? AND PROD = ?"),
                                          {fornecedor, produto})
                               .toInt();
            // An existing supplier-product pair returns false and inserts nothing.
            if (ja > 0)
                return;
            db::Executa(banco, QStringLiteral("INSERT INTO FORNEPROD (ID, PROD, FORNE, NOME) VALUES (?, ?, ?, ?)"),
                        {GeraNovoId(QStringLiteral("ForProd"), banco), produto, fornecedor, db::Corta(nome, 30)});
            gravou = true;
        },
        banco);
    return gravou;
}

QString Margem(const QVariant& valor, const QVariant& custo)
{
    const double c = custo.toDouble();
    // A null or zero cost avoids dividing by zero. With value 150 and cost 100, the margin
    // computed is 150 / 100 * 100 - 100 = 50.
    if (custo.isNull() || c == 0)
        return QStringLiteral("0.0%");
    return AlinhaDir(QStringLiteral("0.0%"), 10, valor.toDouble() / c * 100 - 100).trimmed();
}

bool ClonaProduto(db::Registros& destino, const QString& origem, const QSqlDatabase& banco)
{
    static const QStringList textos = {QStringLiteral("NOME"),   QStringLiteral("REFERENCIA"), QStringLiteral("CLASSE"),
                                       QStringLiteral("UNIDADE"), QStringLiteral("IMPFISCAL"), QStringLiteral("LOCACAO"),
                                       QStringLiteral("COR"),     QStringLiteral("GARANTIA"),  QStringLiteral("NUMERO")};
    // Estes só quando a origem tem valor: vazio na origem deixa o do produto novo.
    static const QStringList seTiver = {QStringLiteral("FORNECEDOR"), QStringLiteral("CUSTO"), QStringLiteral("VALOR"),
                                        QStringLiteral("VALIDADE")};
    // The destination must have a current row, since that row is edited and saved.
    if (!destino.ativo() || destino.recNo() == 0)
        return false;
    QSqlQuery q = db::Executa(banco,
                              QStringLiteral("SELECT ") + (textos + seTiver).join(QLatin1Char(',')) +
                                  QStringLiteral(" FROM PRODUTOS WHERE CODIGO = ?"),
                              {origem});
    if (!db::ProximaLinha(q))
        return false;
    destino.edita();
    for (const QString& c : textos)
        destino.defineValor(c, q.value(c).isNull() ? QString() : q.value(c).toString());
    for (const QString& c : seTiver)
        if (!q.value(c).isNull())
            destino.defineValor(c, q.value(c));
    destino.grava();
    return true;
}

QString ArquivoFoto(const QString& codigo)
{
    // Names with path separators or ".." are rejected so the file cannot land outside the images
    // folder. An empty result is what GravaFoto treats as unusable.
    if (codigo.isEmpty() || codigo.contains(QLatin1Char('/')) || codigo.contains(QLatin1Char('\\')) ||
        codigo.contains(QLatin1String("..")))
        return {};
    for (QChar c : codigo)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return {};
    return QDir(instalacao::PastaImagens()).filePath(codigo + QStringLiteral(".jpg"));
}

QSize TamanhoFoto(const QSize& original)
{
    const auto arredonda = [](double x) { return int(std::lround(x)); };
    // Figura com menos de 134 pixels de largura daria divisor 0: vale 1, como nas de 134 a 401.
    const int p = std::max(1, arredonda(original.width() / 268.0));
    int w = 268;
    int h = arredonda(original.height() / double(p));
    if (h > 198) {
        const int q = std::max(1, arredonda(original.height() / 198.0));
        w = arredonda(original.width() / double(q));
        h = 198;
    }
    return {std::max(1, w), std::max(1, h)};
}

void GravaFoto(const QString& codigo, const QString& figura)
{
    const QString arquivo = ArquivoFoto(codigo);
    if (arquivo.isEmpty())
        throw db::Erro(QStringLiteral("O código \"") + codigo +
                       QStringLiteral("\" não pode dar nome ao arquivo da foto.\r"
                                      "Use um código sem '/', '\\' ou '..' para ter foto."));
    QImageReader leitor(figura);
    const QImage original = leitor.read();
    // A null or empty image stops the save before anything is written.
    if (original.isNull() || original.width() <= 0 || original.height() <= 0)
        throw db::Erro(QStringLiteral("Não foi possível ler a figura escolhida (") + leitor.errorString() +
                       QStringLiteral(").\rA foto do produto não foi trocada."));
    const QSize tamanho = TamanhoFoto(original.size());
    // Desenhada esticada no tamanho novo, sobre fundo branco (o JPEG não tem transparência).
    QImage nova(tamanho, QImage::Format_RGB32);
    nova.fill(Qt::white);
    {
        QPainter p(&nova);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(QPoint(0, 0), tamanho), original);
    }
    // The images folder is created if it does not exist yet.
    QDir().mkpath(instalacao::PastaImagens());
    // A foto antiga só é trocada quando a nova foi escrita inteira.
    arquivo::Gravacao saida(arquivo);
    QImageWriter escritor(saida.dispositivo(), "jpg");
    // The reason passed to desiste tells an unavailable JPEG writer apart from a failed
    // conversion.
    if (!escritor.write(nova))
        saida.desiste(escritor.error() == QImageWriter::UnsupportedFormatError
                          ? QStringLiteral("o formato JPEG não está disponível neste computador")
                          : QStringLiteral("a foto não pôde ser convertida em JPEG"));
    saida.confirma();
}

} // namespace cadastro
