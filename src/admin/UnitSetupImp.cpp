/*
 * Sets the main printer port and type. The starting values come from the session. "Confirmar"
 * writes two lines, the port and then "0" for matrix or "1" for inkjet, to the TrqSetup file, and
 * updates the session only after that write succeeds. "Ajuda" opens TFormAjuImp on top of this
 * dialog.
 */
#include "UnitSetupImp.h"

#include "UnitAjuImp.h"
#include "common/ArquivoLinhas.h"
#include "common/Sessao.h"
#include "db/Erros.h"
#include "shell/Instalacao.h"
#include "ui/Edicao.h"
#include "ui/Foco.h"
#include "ui/Interacao.h"
#include "ui/Montagem.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TFormSetupImp::TFormSetupImp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSetupImp"));
    setWindowTitle(QStringLiteral("Configuração da Impressora"));
    setFixedSize(400, 250);

    QLabel* titulo = ui::Rotulo(this, "Label1", QStringLiteral("Porta de Comunicação da Impressora"), 16, 12, 368);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    QLabel* rotulo =
        ui::Rotulo(this, "Label2", QStringLiteral("Informe porta de comunicação / Impressora Principal"), 16, 36, 368);
    Edit1 = ui::Caixa(this, "Edit1", rotulo, 16, 56, 368);
    ui::CaixaAlta(Edit1);
    Edit1->setToolTip(QStringList{QStringLiteral("Se voce estiver usando Windows XP ou 2000"),
                                  QStringLiteral("é oprigatorio selecionar a porta de Impressão"),
                                  QStringLiteral("Ex: LPT1   porta local"),
                                  QStringLiteral("Ex: //servidor/epson   impressora rede"),
                                  QStringLiteral("Windows 95/98/ME não é necessario configurar")}
                          .join(QLatin1Char('\n')));

    RadioGroup1 = new QGroupBox(QStringLiteral("Tipo de Impressora"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(16, 92, 368, 84);
    RadioGroup1->setToolTip(QStringLiteral("Selecione se é Matricial ou Jato de Tinta sua Impressora"));
    ui::NomeAcessivel(RadioGroup1, RadioGroup1->title());
    Matricial = new QRadioButton(QStringLiteral("Matricial"), RadioGroup1);
    Matricial->setObjectName(QStringLiteral("RadioGroup1_0"));
    Matricial->setGeometry(12, 24, 340, 22);
    JatoDeTinta = new QRadioButton(QStringLiteral("Jato de tinta"), RadioGroup1);
    JatoDeTinta->setObjectName(QStringLiteral("RadioGroup1_1"));
    JatoDeTinta->setGeometry(12, 50, 340, 22);
    for (QRadioButton* r : {Matricial, JatoDeTinta})
        ui::NomeAcessivel(r, r->text());

    BitBtn1 = ui::Botao(this, "BitBtn1", QStringLiteral("Confirmar"), 40, 196, 140, 36);
    BitBtn1->setToolTip(QStringLiteral("Confirme"));
    BitBtn2 = ui::Botao(this, "BitBtn2", QStringLiteral("Ajuda"), 220, 196, 140, 36);
    // Enter in the port box moves focus to "Confirmar".
    ui::EnterVaiPara(Edit1, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    // Only a stored type of exactly "0" selects Matricial; anything else, including an empty
    // value, selects Jato de tinta.
    Edit1->setText(sessao::PortaImpressora);
    (sessao::TipoImpressora == QLatin1String("0") ? Matricial : JatoDeTinta)->setChecked(true);
    ui::Foco(Edit1);
}

void TFormSetupImp::BitBtn1Click()
{
    // Same encoding read back in the constructor: "1" for inkjet, "0" for matrix.
    const QString tipo = JatoDeTinta->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    const QString arquivo = instalacao::ArquivoTrqSetup();
    try {
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        // Line order matters: the port comes first and the type second.
        arquivo::GravaLinhas(arquivo, {Edit1->text(), tipo});
    } catch (const db::Erro& e) {
        // Sem o arquivo gravado, a sessão continua com os valores de antes e a tela fica aberta.
        interacao().erro(e.texto());
        return;
    }
    sessao::TipoImpressora = tipo;
    sessao::PortaImpressora = Edit1->text();
    accept();
}

void TFormSetupImp::BitBtn2Click()
{
    // A local dialog parented to this window, which lives only while interacao().executa runs.
    TFormAjuImp ajuda(this);
    interacao().executa(ajuda);
}
