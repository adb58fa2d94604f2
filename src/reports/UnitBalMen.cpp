#include "UnitBalMen.h"

#include "Balancetes.h"
#include "Lancador.h"
#include "PosicaoEstoque.h"
#include "UnitBal.h"
#include "data/Estoque.h"
#include "db/Conversao.h"
#include "ui/Edicao.h"
#include "ui/Interacao.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

TFormBalMen::TFormBalMen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormBalMen"));
    setWindowTitle(QStringLiteral("Balancete Mensal"));
    setFixedSize(470, 380);

    lancador::CamposPeriodo(this, MaskEdit1, MaskEdit2, 8, 8);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setGeometry(8, 76, 454, 24);
    lancador::RotuloDe(this, QStringLiteral("Label3"), QStringLiteral("Grupo / Família"), {8, 58, 200, 18}, ComboBox1);

    // BitBtn2Click compares this group's index with lancador::OpcaoImpressora to pick between
    // printing and preview.
    RadioGroup1 = lancador::GrupoOpcao(this);
    RadioGroup1->setGeometry(8, 108, 150, 66);
    RadioGroup4 = new lancador::RadioGroup(
        QStringLiteral("RadioGroup4"), QStringLiteral("| Usar valores |"),
        {QStringLiteral("Valor de custo"), QStringLiteral("Valor de venda"), QStringLiteral("Cusro medio")}, this);
    RadioGroup4->setGeometry(166, 108, 150, 88);
    RadioGroup3 = new lancador::RadioGroup(QStringLiteral("RadioGroup3"), QStringLiteral("RadioGroup3"),
                                           {QStringLiteral("Todos"), QStringLiteral("Positivo")}, this);
    RadioGroup3->setGeometry(324, 108, 138, 66);

    ProgressBar1 = lancador::GrupoProgresso(this, {8, 204, 454, 54});
    BitBtn2 = lancador::BotaoDe(this, QStringLiteral("BitBtn2"), QStringLiteral("fo"), {8, 300, 130, 34},
                                lancador::DicaImprimir());
    BitBtn3 = lancador::BotaoDe(this, QStringLiteral("BitBtn3"), QStringLiteral("&Retorna"), {332, 300, 130, 34},
                                QStringLiteral("Retornar ao menu principal"));
    Label5 =
        lancador::RotuloDe(this, QStringLiteral("Label5"),
                           QStringLiteral("Esse relatório pode demorar um pouco a sua emissão"), {8, 266, 454, 22});
    QFont negrito = Label5->font();
    negrito.setBold(true);
    Label5->setFont(negrito);

    TabEmpresa = new db::Dataset(this);
    TabEmpresa->defineTabela(QStringLiteral("EMPRESA"), QString());
    TabTipos = new db::Dataset(this);
    TabTipos->defineTabela(QStringLiteral("TIPOS"));
    TabTipos->defineSql(QStringLiteral("SELECT * FROM TIPOS ORDER BY CODIGO, ID"));
    QProd = new db::Dataset(this);
    // O catálogo inteiro, relido a cada relatório só no que mudou.
    PreparaProdutos(*QProd);
    rela = new db::TabelaMemoria(this);
    DeclaraBalancete(*rela);

    ui::OrdemEnter({MaskEdit1, MaskEdit2, BitBtn2});
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Protegido([this] { BitBtn2Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);

    Protegido([this] {
        TabTipos->abre();
        lancador::PreencheCombo(ComboBox1, QStringLiteral("000000-Todos"), *TabTipos, QStringLiteral("CODIGO"),
                                QStringLiteral("NOME"), QStringLiteral("000000"), QStringLiteral("-"));
        TabEmpresa->abre();
        QProd->abre();
    });
    // Defaults are set after the loads: Custo for the value and index 1, Positivo, for
    // RadioGroup3.
    RadioGroup4->setItemIndex(int(ValorUsado::Custo));
    RadioGroup3->setItemIndex(1);
}

void TFormBalMen::BitBtn2Click()
{
    // The button is marked busy from the start, so it is also blocked while NormalizaLote runs.
    lancador::BotaoOcupado ocupado(BitBtn2);
    ProgressBar1->setValue(0);
    // Toda execução normaliza os lotes, mesmo quando as datas estão erradas.
    NormalizaLote();
    // The table is emptied before the date check, so a rejected date leaves no old rows behind.
    rela->recria();
    bool ok = false;
    const int grupo = db::LeInteiro(lancador::CodigoEscolhido(ComboBox1, 6), &ok);
    const auto inicio = lancador::LeCampoData(MaskEdit1);
    const auto fim = lancador::LeCampoData(MaskEdit2);
    if (!inicio || !fim) {
        // Here a bad or incomplete date gets this one message, not RecusaDataIncompleta as in the
        // other dialogs.
        interacao().mensagem(QStringLiteral("      data informada errada...      "));
        return;
    }
    // Os produtos como estão agora (outra estação pode ter mudado algum desde a abertura).
    QProd->reabre();
    const auto valor = ValorUsado(std::max(0, RadioGroup4->itemIndex()));
    lancador::SoltaLinhasAoFim solta(*rela);
    // A group code that does not parse is passed as 0. The flag is true only when RadioGroup3 is
    // on index 1, Positivo.
    MontaBalancete(*rela, *QProd, *inicio, *fim, ok ? grupo : 0, valor, RadioGroup3->itemIndex() == 1,
                   [this](qint64 n, qint64 total) { lancador::AvancaProgresso(ProgressBar1, n, total); });

    TFormBal bal(*rela, lancador::DadosEmpresa::De(*TabEmpresa));
    const QString titulos[] = {QStringLiteral("Custo"), QStringLiteral("Venda"), QStringLiteral("Medio")};
    bal.QuickRep1.defineTexto(TFormBal::QRLabelValor, titulos[int(valor)]);
    // This label gets only the two date texts joined by " a ", without a "Periodo de" prefix.
    bal.QuickRep1.defineTexto(TFormBal::QRLabelData, MaskEdit1->text() + QStringLiteral(" a ") + MaskEdit2->text());
    // The report is printed when RadioGroup1 is on the printer option and previewed otherwise.
    lancador::MostraOuImprime(bal.QuickRep1, RadioGroup1->itemIndex() == lancador::OpcaoImpressora);
}

// Closes the three datasets on accept, reject or Escape before the base class closes the dialog.
void TFormBalMen::done(int r)
{
    TabEmpresa->fecha();
    TabTipos->fecha();
    QProd->fecha();
    QDialog::done(r);
}
