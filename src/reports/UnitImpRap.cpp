/*
 * Dialog for the quick stock position report. It takes a group from TIPOS, a price basis, a
 * stock-sign filter and a date, lets MontaPosicao fill the in-memory table rela, and shows or
 * prints TFormRapQui over it. The products read at opening are kept in produtosGuardados and
 * handed back to MontaPosicao on each print, after QProd is reopened.
 */
#include "UnitImpRap.h"

#include "Lancador.h"
#include "UnitRapQui.h"
#include "db/Conversao.h"
#include "ui/CampoLigado.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFormImpRap::TFormImpRap(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormImpRap"));
    setWindowTitle(QStringLiteral(".: Estoque  - Impressão Rapida :."));
    setFixedSize(460, 350);

    auto* rotGrupo = new QLabel(QStringLiteral("Grupo / Família"), this);
    rotGrupo->setObjectName(QStringLiteral("Label1"));
    rotGrupo->setGeometry(8, 8, 200, 18);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The combo is editable so a code can be typed, but typed text is never added as a new item.
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setGeometry(8, 26, 444, 24);
    rotGrupo->setBuddy(ComboBox1);
    ui::NomeAcessivel(ComboBox1, rotGrupo->text());

    auto* rotData = new QLabel(QStringLiteral("Data"), this);
    rotData->setObjectName(QStringLiteral("Label2"));
    rotData->setGeometry(8, 58, 80, 18);
    MaskEdit2 = lancador::CampoData(this, QStringLiteral("MaskEdit2"));
    MaskEdit2->setGeometry(8, 76, 90, 24);
    rotData->setBuddy(MaskEdit2);
    ui::NomeAcessivel(MaskEdit2, rotData->text());

    // RadioGroup1 picks screen or printer; when printing, its index is compared with
    // lancador::OpcaoImpressora.
    RadioGroup1 = lancador::GrupoOpcao(this, QStringLiteral("| Opção |"));
    RadioGroup1->setGeometry(120, 58, 170, 66);
    RadioGroup3 = new lancador::RadioGroup(
        QStringLiteral("RadioGroup3"), QStringLiteral("| Usar valores |"),
        {QStringLiteral("Valor de custo"), QStringLiteral("Valor de venda"), QStringLiteral("Cusro medio")}, this);
    RadioGroup3->setGeometry(8, 132, 170, 88);
    RadioGroup4 = new lancador::RadioGroup(QStringLiteral("RadioGroup4"), QStringLiteral("Estoque"),
                                           {QStringLiteral("Todos"), QStringLiteral("Positivo"),
                                            QStringLiteral("Negativo")},
                                           this);
    RadioGroup4->setGeometry(190, 132, 140, 88);

    auto* progresso = new QGroupBox(QStringLiteral("Progresso"), this);
    progresso->setObjectName(QStringLiteral("GroupBox1"));
    progresso->setGeometry(8, 228, 444, 54);
    ProgressBar1 = new QProgressBar(progresso);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The bar is reset to 0 on each print and is moved forward by the callback passed to
    // MontaPosicao.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setGeometry(10, 22, 424, 20);
    ui::NomeAcessivel(ProgressBar1, progresso->title());

    BitBtn1 = new QPushButton(QStringLiteral("&Imprimir"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(8, 298, 130, 34);
    BitBtn3 = new QPushButton(QStringLiteral("&Retorna"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setGeometry(322, 298, 130, 34);
    BitBtn3->setToolTip(QStringLiteral("Retornar ao menu principal"));
    // autoDefault is off, so a focused button does not become the dialog's default button for
    // Enter.
    for (QPushButton* b : {BitBtn1, BitBtn3}) {
        b->setAutoDefault(false);
        ui::NomeAcessivel(b, b->text());
    }

    QProd = new db::Dataset(this);
    // QProd gets its query from PreparaProdutos, and rela gets its columns from DeclaraRela before
    // any print fills it.
    PreparaProdutos(*QProd);
    TabTipos = new db::Dataset(this);
    TabTipos->defineTabela(QStringLiteral("TIPOS"));
    TabEmpresa = new db::Dataset(this);
    TabEmpresa->defineTabela(QStringLiteral("EMPRESA"), QString());
    rela = new db::TabelaMemoria(this);
    DeclaraRela(*rela);

    ui::OrdemEnter({ComboBox1, MaskEdit2, BitBtn1});
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn1Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);

    Protegido([this] {
        TabTipos->abre();
        lancador::PreencheCombo(ComboBox1, QStringLiteral("000000 - Todos"), *TabTipos, QStringLiteral("CODIGO"),
                                QStringLiteral("NOME"), QStringLiteral("000000"), QStringLiteral(" - "));
        TabEmpresa->abre();
        QProd->abre();
        GuardaProdutos(produtosGuardados, *QProd, *rela);
    });
    // Defaults are the sale price and every stock sign; the date starts as today.
    RadioGroup3->setItemIndex(int(ValorUsado::Venda));
    RadioGroup4->setItemIndex(int(FiltroEstoque::Todos));
    MaskEdit2->setText(db::TextoData(db::Hoje()));
}

void TFormImpRap::BitBtn1Click()
{
    // A data só vai para o cabeçalho, mas não sai pela metade.
    if (ui::RecusaDataIncompleta({MaskEdit2}))
        return;
    lancador::BotaoOcupado ocupado(BitBtn1);
    ProgressBar1->setValue(0);
    const QString grupo = lancador::CodigoEscolhido(ComboBox1, 6);
    // Os produtos como estão agora (outra estação pode ter cadastrado algum desde a abertura).
    QProd->reabre();
    // An itemIndex of -1 (nothing checked) is clamped to 0, the first option, Valor de custo; the
    // same clamp applies to the stock filter below.
    const auto valor = ValorUsado(std::max(0, RadioGroup3->itemIndex()));
    lancador::SoltaLinhasAoFim solta(*rela);
    // The callback gets the rows done and the total; produtosGuardados is passed by address
    // together with the freshly reopened QProd.
    MontaPosicao(*rela, *QProd, grupo, valor, FiltroEstoque(std::max(0, RadioGroup4->itemIndex())),
                 [this](qint64 n, qint64 total) { lancador::AvancaProgresso(ProgressBar1, n, total); }, db::Conexao(),
                 &produtosGuardados);

    TFormRapQui rap(*rela, *TabTipos, lancador::DadosEmpresa::De(*TabEmpresa));
    rap.QuickRep1.defineTexto(TFormRapQui::QRLabelData, MaskEdit2->text());
    // The titles follow the radio order, so int(valor) picks CUSTO, VENDA or Medio for the header.
    const QString titulos[] = {QStringLiteral("CUSTO"), QStringLiteral("VENDA"), QStringLiteral("Medio")};
    rap.QuickRep1.defineTexto(TFormRapQui::QRLabelValor, titulos[int(valor)]);
    // Any index other than OpcaoImpressora, -1 included, passes false.
    lancador::MostraOuImprime(rap.QuickRep1, RadioGroup1->itemIndex() == lancador::OpcaoImpressora);
}

void TFormImpRap::done(int r)
{
    TabTipos->fecha();
    TabEmpresa->fecha();
    QProd->fecha();
    QDialog::done(r);
}
