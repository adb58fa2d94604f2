/*
 * Prints labels for an Argox printer. The user types a code range or picks each end through the
 * search buttons. Those buttons run TFormLcPro, then place TabProd on the code that the search
 * leaves in a session variable. Confirm normalizes both codes, reads the copy count (1 when it
 * cannot be read), reopens the products, fills Etiqueta and Etiqueta2 through MontaArgox and
 * previews a TFormArgQui built over Etiqueta2. At startup, Image2 shows CodigoExemplo drawn as an
 * EAN-13.
 */
#include "UnitEtiqueta2.h"

#include "CodigoBarras.h"
#include "Etiquetas.h"
#include "UnitArgQui.h"
#include "common/Sessao.h"
#include "data/UnitTabela.h"
#include "db/Conversao.h"
#include "registers/NormalizaCodigo.h"
#include "registers/UnitLcProd.h"
#include "report/preview/VisualizarImpressao.h"
#include "reports/Lancador.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

TFormEtiqueta2::TFormEtiqueta2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormEtiqueta2"));
    setWindowTitle(QStringLiteral("Etiquetas Codigo de Barra / Impressora ARGOX"));
    setFixedSize(430, 250);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(0, 0, 105, 73);
    ui::NomeAcessivel(Image2, QStringLiteral("Image2"));

    SpeedButton1 = ui::BotaoFigura(this, "SpeedButton1", QStyle::SP_FileDialogContentsView,
                                   QStringLiteral("Localizar o primeiro produto"), 170, 84);
    SpeedButton2 = ui::BotaoFigura(this, "SpeedButton2", QStyle::SP_FileDialogContentsView,
                                   QStringLiteral("Localizar o último produto"), 296, 84);
    QLabel* rotCodigo = ui::Rotulo(this, "Label1", QStringLiteral("Codigo"), 110, 120, 56);
    Edit1 = ui::Caixa(this, "Edit1", rotCodigo, 170, 116, 110);
    QLabel* rotA = ui::Rotulo(this, "Label2", QStringLiteral("a"), 284, 120, 10);
    Edit2 = ui::Caixa(this, "Edit2", rotA, 296, 116, 110);
    QLabel* rotCopias = ui::Rotulo(this, "Label3", QStringLiteral("Quatidade de Etiqueta de cada"), 86, 156, 206);
    Edit3 = ui::Caixa(this, "Edit3", rotCopias, 296, 152, 60);
    // Só algarismos, até 9999 cópias.
    Edit3->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), Edit3));
    Edit3->setMaxLength(4);
    // One copy is the starting value. An emptied box fails to parse at Confirm and falls back to
    // 1.
    Edit3->setText(QStringLiteral("1"));

    BitBtn2 = ui::Botao(this, "BitBtn2", QStringLiteral("Confirmar"), 110, 200, 140, 34);
    BitBtn1 = ui::Botao(this, "BitBtn1", QStringLiteral("Retornar"), 266, 200, 140, 34);
    for (QPushButton* b : {BitBtn1, BitBtn2})
        b->setAutoDefault(false);

    TabProd = TTabela::instancia()->TabProd;
    Etiqueta = new db::TabelaMemoria(this);
    Etiqueta2 = new db::TabelaMemoria(this);
    DeclaraArgox(*Etiqueta, *Etiqueta2);

    ui::OrdemEnter({Edit1, Edit2, Edit3, BitBtn2});
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Protegido([this] { SpeedButton1Click(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { Protegido([this] { SpeedButton2Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn2Click(); }); });

    Protegido([this] {
        const auto [primeiro, ultimo] = AbrePorCodigo(*TabProd);
        Edit1->setText(primeiro);
        Edit2->setText(ultimo);
    });
    // The image is the same 105 by 73 size as Image2. It is filled white first, so DesenhaEAN13
    // draws onto a blank background.
    QImage exemplo(105, 73, QImage::Format_RGB32);
    exemplo.fill(Qt::white);
    DesenhaEAN13(CodigoExemplo, exemplo);
    Image2->setPixmap(QPixmap::fromImage(exemplo));
}

void TFormEtiqueta2::localizaDaBusca(const QString& codigo, QLineEdit* caixa)
{
    // A busca reabre a tabela de produtos no escolhido; sem ele, vale a linha atual.
    if (!TabProd->ativo())
        TabProd->abre();
    // The order is set to CODIGO before localiza searches on that field.
    TabProd->defineOrdem({QStringLiteral("CODIGO")});
    TabProd->localiza(QStringLiteral("CODIGO"), codigo);
    // When the table has no rows, the box is cleared instead of reading CODIGO from a missing row.
    caixa->setText(TabProd->vazio() ? QString() : TabProd->texto(QStringLiteral("CODIGO")));
}

void TFormEtiqueta2::SpeedButton1Click()
{
    {
        // The search dialog is destroyed at the end of this block, before the session value it
        // left behind is read.
        TFormLcPro busca(this);
        interacao().executa(busca);
    }
    localizaDaBusca(sessao::CodProdLocalizado, Edit1);
}

void TFormEtiqueta2::SpeedButton2Click()
{
    if (!TabProd->ativo())
        TabProd->abre();
    {
        TFormLcPro busca(this);
        interacao().executa(busca);
    }
    localizaDaBusca(sessao::CodigoSelecionado, Edit2);
}

void TFormEtiqueta2::BitBtn2Click()
{
    lancador::BotaoOcupado ocupado(BitBtn2);
    Edit1->setText(NormalizaCodigo(Edit1->text()));
    Edit2->setText(NormalizaCodigo(Edit2->text()));
    bool ok = false;
    // When parsing succeeds, the box is rewritten with the parsed number so it shows the count
    // actually used. When it fails, both the box and MontaArgox get 1.
    const int copias = db::LeInteiro(Edit3->text(), &ok);
    Edit3->setText(ok ? QString::number(copias) : QStringLiteral("1"));
    TabProd->reabre();
    const QList<ProdutoEtiqueta> produtos = ProdutosDaFaixa(*TabProd, Edit1->text(), Edit2->text());
    MontaArgox(*Etiqueta, *Etiqueta2, produtos, ok ? copias : 1);
    {
        // Only Etiqueta2 is handed to the report, although MontaArgox fills both tables.
        TFormArgQui rel(*Etiqueta2);
        relatorio::Visualiza(rel.QuickRep1);
    }
    accept();
}

void TFormEtiqueta2::done(int r)
{
    // The filter is cleared and TabProd closed on both accept and reject.
    TabProd->limpaFiltro();
    TabProd->fecha();
    QDialog::done(r);
}
