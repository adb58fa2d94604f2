// As recusas do banco ao gravar um registro: uma frase em português que nomeia o campo pelo rótulo da caixa dele,
// com o texto do motor como detalhe; e as caixas ligadas que não recebem digitação sem registro mostrado.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "Testes.h"
#include "db/Dataset.h"
#include "ui/CampoLigado.h"
#include "ui/Montagem.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// Tabelas com o que o banco recusa: NOT NULL, índice único, texto curto e chave estrangeira.
void criaTabelas(const BancoTeste& b)
{
    b.executa(QStringLiteral("CREATE TABLE PAI (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10) NOT NULL, "
                             "APELIDO VARCHAR(5))"));
    b.executa(QStringLiteral("CREATE UNIQUE INDEX PAI_NOME ON PAI (NOME)"));
    b.executa(QStringLiteral("CREATE TABLE FILHO (ID INTEGER NOT NULL PRIMARY KEY, PAI INTEGER REFERENCES PAI(ID))"));
    b.executa(QStringLiteral("INSERT INTO PAI (ID, NOME) VALUES (1, 'ANA')"));
    b.executa(QStringLiteral("INSERT INTO FILHO (ID, PAI) VALUES (1, 1)"));
}

// Teclas com o texto de cada caractere (keyClicks só conhece os do ASCII).
void teclas(QWidget* w, const QString& texto)
{
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Uma caixa com rótulo, ligada ao campo.
QLineEdit* caixa(QDialog& d, db::Registros& r, const char* nome, const QString& rotulo, const QString& campo, int y)
{
    QLineEdit* e = ui::Caixa(&d, nome, ui::Rotulo(&d, "Rotulo", rotulo, 8, y), 130, y, 200);
    ui::LigaCampo(e, &r, campo);
    return e;
}

} // namespace

class TstRecusas : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_i = &InteracaoTeste::Instala(); }

    void recusaNomeiaOCampo_data();
    void recusaNomeiaOCampo();
    void caixaSemRegistroNaoRecebe_data();
    void caixaSemRegistroNaoRecebe();

private:
    InteracaoTeste* m_i = nullptr;
};

void TstRecusas::recusaNomeiaOCampo_data()
{
    QTest::addColumn<QString>("tabela");
    // insere, exclui (a linha de ID 1) ou direto: um UPDATE da linha de ID 1 com os valores, sem a linha em memória
    // que os corta na largura das colunas
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<QStringList>("valores"); // caixa=texto, na ordem da tela
    QTest::addColumn<QString>("frase");
    QTest::addColumn<QString>("motor"); // trecho do texto do motor no detalhe
    QTest::newRow("vazio") << "PAI" << "insere" << QStringList{"ID=2"}
                           << "O campo Nome do pai precisa ser preenchido."
                           << "validation error for column \"PAI\".\"NOME\"";
    QTest::newRow("repetido") << "PAI" << "insere" << QStringList{"ID=2", "NOME=ANA"}
                              << "Já existe um registro com este Nome do pai."
                              << "PAI_NOME";
    // O motor não diz a coluna: é a do texto do tamanho que ele diz, não o outro texto gravado.
    QTest::newRow("longo") << "PAI" << "direto" << QStringList{"NOME=BIA", "APELIDO=ABCDEFG"}
                           << "O texto de Apelido é maior que o campo aceita."
                           << "string right truncation";
    QTest::newRow("referência") << "FILHO" << "insere" << QStringList{"ID=2", "PAI=99"}
                                << "O valor de Pai da linha não corresponde a nenhum registro cadastrado."
                                << "reference target does not exist";
    // A chave do pai não tem caixa: o nome da coluna.
    QTest::newRow("dependentes") << "PAI" << "exclui" << QStringList{}
                                 << "Outros registros dependem deste pelo campo ID: ele não pode ser excluído nem "
                                    "ter esse campo mudado."
                                 << "Foreign key references are present";
}

void TstRecusas::recusaNomeiaOCampo()
{
    QFETCH(QString, tabela);
    QFETCH(QString, operacao);
    QFETCH(QStringList, valores);
    BancoTeste banco;
    criaTabelas(banco);
    db::Dataset r(banco.banco());
    r.defineTabela(tabela);
    r.abre();
    QDialog d;
    QHash<QString, QLineEdit*> caixas;
    if (tabela == QLatin1String("PAI")) {
        caixas.insert(QStringLiteral("ID"), caixa(d, r, "Edit1", QString(), QStringLiteral("ID"), 8));
        caixas.insert(QStringLiteral("NOME"), caixa(d, r, "Edit2", QStringLiteral("Nome do pai"), QStringLiteral("NOME"), 36));
        caixas.insert(QStringLiteral("APELIDO"), caixa(d, r, "Edit3", QStringLiteral("Apelido"), QStringLiteral("APELIDO"), 64));
    } else {
        caixas.insert(QStringLiteral("ID"), caixa(d, r, "Edit1", QString(), QStringLiteral("ID"), 8));
        caixas.insert(QStringLiteral("PAI"), caixa(d, r, "Edit2", QStringLiteral("Pai da linha"), QStringLiteral("PAI"), 36));
    }
    d.show();
    const int antes = banco.conta(tabela);
    const QString nomeAntes = banco.valor(QStringLiteral("SELECT NOME FROM PAI WHERE ID = 1")).toString();
    if (operacao == QLatin1String("insere"))
        r.insere();
    QList<db::TextoGravado> textos;
    for (const QString& v : valores) {
        textos.append({v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1)});
        if (operacao == QLatin1String("direto"))
            continue;
        QLineEdit* e = caixas.value(textos.last().coluna);
        e->setFocus();
        e->selectAll();
        teclas(e, textos.last().texto);
    }
    QString texto;
    bool recusa = false;
    try {
        if (operacao == QLatin1String("exclui"))
            r.exclui();
        else if (operacao == QLatin1String("direto"))
            db::TraduzRecusas(
                r.legendas(),
                [&] {
                    db::Executa(banco.banco(), QStringLiteral("UPDATE PAI SET NOME = ?, APELIDO = ? WHERE ID = 1"),
                                {textos.at(0).texto, textos.at(1).texto});
                },
                textos);
        else
            r.grava();
    } catch (const db::RecusaDoBanco& e) {
        recusa = true;
        texto = e.texto();
    } catch (const db::Erro& e) {
        texto = e.texto();
    }
    QVERIFY2(recusa, qPrintable(texto));
    QFETCH(QString, frase);
    QFETCH(QString, motor);
    QCOMPARE(texto.section(QLatin1Char('\n'), 0, 0), frase);
    QVERIFY2(texto.section(QLatin1Char('\n'), 1).startsWith(QStringLiteral("Detalhe: ")), qPrintable(texto));
    QVERIFY2(texto.contains(motor), qPrintable(texto));
    // Nada gravado, e o que foi digitado continua na linha em edição.
    QCOMPARE(banco.conta(tabela), antes);
    QCOMPARE(banco.valor(QStringLiteral("SELECT NOME FROM PAI WHERE ID = 1")).toString(), nomeAntes);
    QCOMPARE(r.emEdicao(), operacao == QLatin1String("insere"));
    if (operacao == QLatin1String("insere"))
        for (const db::TextoGravado& t : textos)
            QCOMPARE(caixas.value(t.coluna)->text(), t.texto);
}

void TstRecusas::caixaSemRegistroNaoRecebe_data()
{
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<bool>("recebe");
    QTest::addColumn<int>("gravadas"); // linhas no banco depois de mudar de linha
    QTest::newRow("tabela vazia") << "vazia" << false << 0;
    QTest::newRow("fechada") << "fechada" << false << 0;
    // A inclusão começada pelo programa recebe o que se digita, e mudar de linha a grava.
    QTest::newRow("inclusão começada") << "inserindo" << true << 1;
    QTest::newRow("registro mostrado") << "mostrado" << true << 1;
}

void TstRecusas::caixaSemRegistroNaoRecebe()
{
    QFETCH(QString, situacao);
    BancoTeste banco;
    criaTabelas(banco);
    banco.executa(QStringLiteral("DELETE FROM FILHO"));
    banco.executa(QStringLiteral("DELETE FROM PAI"));
    if (situacao == QLatin1String("mostrado"))
        banco.executa(QStringLiteral("INSERT INTO PAI (ID, NOME) VALUES (1, 'ANA')"));
    db::Dataset r(banco.banco());
    r.defineTabela(QStringLiteral("PAI"));
    r.aposInserir = [&r] { r.defineValor(QStringLiteral("ID"), 7); };
    if (situacao != QLatin1String("fechada"))
        r.abre();
    QDialog d;
    QLineEdit* nome = caixa(d, r, "Edit1", QStringLiteral("Nome"), QStringLiteral("NOME"), 8);
    d.show();
    if (situacao == QLatin1String("inserindo"))
        r.insere();
    nome->setFocus();
    nome->selectAll();
    QTest::keyClicks(nome, QStringLiteral("BIA"));
    QFETCH(bool, recebe);
    QCOMPARE(nome->text(), recebe ? QStringLiteral("BIA") : QString());
    QCOMPARE(r.emEdicao(), recebe);
    QCOMPARE(m_i->bipes > 0, !recebe);
    if (r.ativo())
        r.primeiro();
    QTEST(banco.conta(QStringLiteral("PAI"), QStringLiteral("NOME = 'BIA'")), "gravadas");
    QVERIFY(m_i->textos().isEmpty());
}

QUORVEL_TESTE(TstRecusas)
#include "tst_recusas.moc"
