/*
 * Dialog where up to fifteen product codes are typed, one box per line, and printed as one page.
 * On Imprimir each code is normalised and looked up in the shared product table. MontaPagina turns
 * the results into fifteen rows of the in-memory table, and TFormEtiqBar3 shows them in print
 * preview. The company name comes from the first row of the company table, or is empty when that
 * table has no rows.
 */
#include "UnitEtiqForm.h"

#include "Etiquetas.h"
#include "UnitEtiqBar3.h"
#include "data/UnitTabela.h"
#include "registers/NormalizaCodigo.h"
#include "report/preview/VisualizarImpressao.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormEtiqForm::TFormEtiqForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormEtiqForm"));
    setWindowTitle(QStringLiteral(".: Imprmir Pagina :."));
    setFixedSize(300, 520);

    QList<QWidget*> ordem;
    for (int i = 1; i <= 15; ++i) {
        const QByteArray rotulo = "Label" + QByteArray::number(i);
        const QByteArray caixa = "Edit" + QByteArray::number(i);
        const int y = 12 + (i - 1) * 30;
        QLabel* r = ui::Rotulo(this, rotulo.constData(), QStringLiteral("Linha %1").arg(i, 2, 10, QLatin1Char('0')), 16,
                               y + 4, 70);
        QLineEdit* e = ui::Caixa(this, caixa.constData(), r, 90, y, 190);
        // Each box takes at most 14 characters and is shown in upper case.
        ui::LimitaCaracteres(e, 14);
        ui::CaixaAlta(e);
        Edits.append(e);
        ordem.append(e);
    }
    BitBtn1 = ui::Botao(this, "BitBtn1", QStringLiteral("Imprimir"), 90, 470, 190, 34);
    BitBtn1->setAutoDefault(false);
    ordem.append(BitBtn1);
    ui::OrdemEnter(ordem);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn1Click(); }); });

    TabProd = TTabela::instancia()->TabProd;
    Table1 = new db::TabelaMemoria(this);
    DeclaraEtiquetas(*Table1);
    // Inside Protegido, so a failure to open the product table is handled there and does not stop
    // the dialog from being built.
    Protegido([this] {
        if (!TabProd->ativo())
            TabProd->abre();
    });
}

void TFormEtiqForm::BitBtn1Click()
{
    // Clears any filter first, so localiza searches the whole product table.
    TabProd->limpaFiltro();
    QList<std::optional<ProdutoEtiqueta>> linhas;
    for (QLineEdit* e : std::as_const(Edits)) {
        // An empty or unknown code still adds a nullopt entry, so the list always has fifteen
        // entries, one per box, in box order.
        const QString codigo = NormalizaCodigo(e->text().trimmed());
        if (!codigo.isEmpty() && TabProd->localiza(QStringLiteral("CODIGO"), codigo))
            linhas.append(ProdutoAtual(*TabProd));
        else
            linhas.append(std::nullopt);
    }
    MontaPagina(*Table1, linhas);
    db::Dataset* empresa = TTabela::instancia()->TabEmpresa;
    if (!empresa->ativo())
        empresa->abre();
    {
        // The report is scoped so it is destroyed after the preview closes and before accept.
        TFormEtiqBar3 rel(*Table1, empresa->vazio() ? QString() : empresa->texto(QStringLiteral("EMPRESA")));
        relatorio::Visualiza(rel.QuickRep1);
    }
    accept();
}
