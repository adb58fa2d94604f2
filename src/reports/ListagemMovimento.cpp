/*
 * Lists stock-card (ESTFIC) movements of one kind for a date range, optionally only those of one
 * invoice number, with each row's product data joined in. The dialog reads and checks both dates
 * and the invoice field, then opens the query through AbreMovimentos and hands the period text to
 * the subclass's Mostra. The company table opens with the dialog, but the movement query opens
 * only on each print click. done closes both.
 */
#include "ListagemMovimento.h"

#include "Formularios.h"
#include "Lancador.h"
#include "db/Conversao.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Interacao.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QString SqlMovimentos(TipoMovimento tipo, bool comNota)
{
    // The LEFT JOIN keeps movements whose code has no product, leaving NOME, LOCACAO and VENDA
    // null. The placeholders take the start date, the end date and, only with the invoice clause,
    // the invoice. For Saida without an invoice, the condition reads A.SAIDA <> 0 AND A.DATA
    // BETWEEN ? AND ?.
    return QStringLiteral("SELECT A.CODIGO, A.DATA, A.ENTRADA, A.SAIDA, A.VALOR, A.NFISCAL, A.HISTORICO, "
                          "B.NOME, B.LOCACAO, B.VALOR AS VENDA FROM ESTFIC A "
                          "LEFT JOIN PRODUTOS B ON A.CODIGO = B.CODIGO WHERE %1 <> 0 AND A.DATA BETWEEN ? AND ?%2")
        .arg(tipo == TipoMovimento::Entrada ? QStringLiteral("A.ENTRADA") : QStringLiteral("A.SAIDA"),
             comNota ? QStringLiteral(" AND A.NFISCAL = ?") : QString());
}

void AbreMovimentos(db::Dataset& q, TipoMovimento tipo, const QDate& de, const QDate& ate,
                    const std::optional<int>& notaFiscal)
{
    // The parameters must follow the placeholder order of SqlMovimentos. The invoice is appended
    // only when present, matching the extra clause chosen by notaFiscal.has_value().
    QVariantList parametros{de, ate};
    if (notaFiscal)
        parametros << *notaFiscal;
    q.fecha();
    // The order is cleared before the new SQL is defined and is set to DATA, NFISCAL only once the
    // query is open. After that, the cursor goes to the first row.
    q.defineOrdem({});
    q.defineSql(SqlMovimentos(tipo, notaFiscal.has_value()), parametros);
    q.abre();
    q.defineOrdem({QStringLiteral("DATA"), QStringLiteral("NFISCAL")});
    q.primeiro();
}

LancadorMovimento::LancadorMovimento(TipoMovimento tipo, const QString& nome, const QString& titulo,
                                     const QString& rotuloPeriodo, const QString& cabecalho, QWidget* parent)
    : QDialog(parent), m_tipo(tipo)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    setFixedSize(400, 210);

    auto* rotulo = lancador::RotuloDe(this, QStringLiteral("Label3"), cabecalho, QRect(8, 8, 384, 22));
    QFont f = rotulo->font();
    f.setBold(true);
    f.setPointSize(12);
    rotulo->setFont(f);
    MaskEdit1 = lancador::CampoData(this, QStringLiteral("MaskEdit1"));
    MaskEdit1->setGeometry(100, 44, 90, 24);
    lancador::RotuloDe(this, QStringLiteral("Label1"), rotuloPeriodo, QRect(8, 47, 90, 18), MaskEdit1);
    MaskEdit2 = lancador::CampoData(this, QStringLiteral("MaskEdit2"));
    MaskEdit2->setGeometry(220, 44, 90, 24);
    lancador::RotuloDe(this, QStringLiteral("Label2"), QStringLiteral("a"), QRect(200, 47, 16, 18), MaskEdit2);
    // Edit1 starts at 0, which means all invoices, and accepts at most 10 characters.
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(100, 80, 90, 24);
    ui::LimitaCaracteres(Edit1, 10);
    lancador::RotuloDe(this, QStringLiteral("Label4"), QStringLiteral("N.Fiscal N."), QRect(8, 83, 90, 18), Edit1);
    lancador::RotuloDe(this, QStringLiteral("Label5"), QStringLiteral("Informar 0 (zero) para todas"),
                        QRect(200, 83, 192, 18));
    BitBtn2 = lancador::BotaoDe(this, QStringLiteral("BitBtn2"), QStringLiteral("&Imprimir"), QRect(8, 150, 130, 34));
    BitBtn3 = lancador::BotaoDe(this, QStringLiteral("BitBtn3"), QStringLiteral("&Retorna"), QRect(262, 150, 130, 34),
                                 QStringLiteral("Retornar ao menu principal"));

    TabEmpresa = formularios::TabEmpresa(this);
    QFic = new db::Dataset(this);

    // Enter moves from the first date to the second and then to the print button. The invoice
    // field is not part of that chain.
    ui::OrdemEnter({MaskEdit1, MaskEdit2, BitBtn2});
    formularios::LigaBotoes(this, BitBtn2, BitBtn3, [this] { BitBtn2Click(); });
    Protegido([this] { TabEmpresa->abre(); });
}

void LancadorMovimento::BitBtn2Click()
{
    // Both dates are read first. The first one that fails stops the click with a message showing
    // that field's text, and focus returns to the first date field even when the second one
    // failed.
    std::optional<QDate> datas[2];
    for (int i = 0; i < 2; ++i) {
        QLineEdit* campo = i == 0 ? MaskEdit1 : MaskEdit2;
        datas[i] = lancador::LeCampoData(campo);
        if (!datas[i]) {
            interacao().mensagem(QStringLiteral("Erro em uma das datas") +
                                 db::TextoDataInvalida(ui::TextoDaMascara(campo)));
            ui::Foco(MaskEdit1);
            return;
        }
    }
    // A nota vai ligada como número inteiro; "0" (com ou sem brancos) é de todas.
    std::optional<int> nota;
    // Only the exact trimmed text 0 means all. '00' parses to 0 and filters on NFISCAL = 0, while
    // text such as 12a is rejected with a message.
    const QString texto = Edit1->text().trimmed();
    if (texto != QStringLiteral("0")) {
        bool ok = false;
        const int n = db::LeInteiro(texto, &ok);
        if (!ok) {
            interacao().mensagem(QStringLiteral("N.Fiscal tem que ser um numero inteiro (0 para todas)"));
            ui::Foco(Edit1);
            return;
        }
        nota = n;
    }
    // The button is disabled only after validation, so a failed check leaves it usable. It is
    // re-enabled when the click ends, also if the query or Mostra throws.
    lancador::BotaoOcupado ocupado(BitBtn2);
    AbreMovimentos(*QFic, m_tipo, *datas[0], *datas[1], nota);
    // The period handed to the report is the two fields' text as typed, joined by ' a '.
    Mostra(MaskEdit1->text() + QStringLiteral(" a ") + MaskEdit2->text());
    accept();
}

void LancadorMovimento::done(int r)
{
    // Runs for both accept and cancel. It closes the company table and the query opened by the
    // last print click.
    TabEmpresa->fecha();
    QFic->fecha();
    QDialog::done(r);
}
