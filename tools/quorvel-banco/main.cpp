// quorvel-banco: cria ou atualiza um banco do Quorvel (arquivo local ou servidor:caminho).
#include "db/Banco.h"
#include "session/Encerramento.h"
#include "session/Esquema.h"
#include "shell/Gravacao.h"
#include "shell/Instalacao.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTextStream>

namespace {

int uso()
{
    QTextStream(stderr) << "uso: quorvel-banco criar DESTINO [--empresa NOME] [--endereco TEXTO] [--cidade TEXTO] "
                           "[--estado UF]\n"
                           "     quorvel-banco atualizar DESTINO [--empresa NOME] [--endereco TEXTO] [--cidade TEXTO] "
                           "[--estado UF]\n"
                           "     (na atualização, a empresa só vai para um banco que não tem a sua linha)\n"
                           "DESTINO: caminho do arquivo local ou servidor:caminho\n";
    return 2;
}

// Um sinal de fim (SIGTERM, SIGINT) interrompe a criação entre duas instruções; o banco pela metade some.
void confereSinal()
{
    if (encerramento::SinalRecebido())
        throw db::Erro(QStringLiteral("Criação interrompida por um sinal; nenhum banco foi deixado."));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    encerramento::Instala();
    QStringList args = app.arguments().mid(1);
    if (args.size() < 2)
        return uso();
    const QString comando = args.takeFirst();
    const QString destino = args.takeFirst();
    esquema::Empresa empresa;
    while (!args.isEmpty()) {
        const QString opcao = args.takeFirst();
        if (args.isEmpty())
            return uso();
        const QString valor = args.takeFirst();
        if (opcao == QLatin1String("--empresa"))
            empresa.nome = valor;
        else if (opcao == QLatin1String("--endereco"))
            empresa.endereco = valor;
        else if (opcao == QLatin1String("--cidade"))
            empresa.cidade = valor;
        else if (opcao == QLatin1String("--estado"))
            empresa.estado = valor;
        else
            return uso();
    }
    QTextStream saida(stdout), erro(stderr);
    // Sem a configuração da instalação a ferramenta não segue: os valores padrão não são os do banco.
    const QString configuracao = instalacao::ConfereConfiguracao();
    if (!configuracao.isEmpty()) {
        erro << configuracao << "\n";
        return 1;
    }
    // Um banco local: o que uma criação morta à força deixou na pasta dele sai já na partida.
    if (!esquema::EhServidor(destino))
        arquivo::LimpaTemporarios(QFileInfo(destino).absolutePath());
    const QString usuario = instalacao::Configuracao(QStringLiteral("usuario_banco"));
    const QString senhaBanco = instalacao::Configuracao(QStringLiteral("senha_banco"));
    try {
        if (comando == QLatin1String("criar")) {
            const QString problema = esquema::ValidaEmpresa(empresa);
            if (!problema.isEmpty()) {
                erro << problema << "\n";
                return 1;
            }
            esquema::CriaBanco(destino, usuario, senhaBanco, empresa,
                               instalacao::Configuracao(QStringLiteral("senha_inicial")), confereSinal);
            saida << "Banco criado: " << destino << "\n";
        } else if (comando == QLatin1String("atualizar")) {
            const QString problema = esquema::ValidaEmpresa(empresa);
            if (!problema.isEmpty()) {
                erro << problema << "\n";
                return 1;
            }
            esquema::Atualizacao feito;
            int indices = 0;
            {
                QSqlDatabase banco = esquema::Abre(QStringLiteral("atualizacao"), destino, usuario, senhaBanco);
                feito = esquema::AtualizaCompleto(banco, empresa,
                                                  instalacao::Configuracao(QStringLiteral("senha_inicial")));
                // Bancos criados vazios guardam seletividade zero: o otimizador precisa dos números do uso real.
                indices = esquema::RecalculaEstatisticas(banco);
                banco.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("atualizacao"));
            if (feito.feito.isEmpty() && feito.naoFeito.isEmpty())
                saida << "Nada a atualizar: " << destino << "\n";
            for (const QString& f : feito.feito)
                saida << f << "\n";
            saida << "Estatísticas recalculadas: " << indices << " índices\n";
            // O que o banco recusou é dito por último, e a saída é de erro.
            for (const QString& f : feito.naoFeito)
                erro << f << "\n";
            if (!feito.naoFeito.isEmpty())
                return 1;
        } else {
            return uso();
        }
    } catch (const db::Erro& e) {
        erro << "Erro: " << e.texto() << "\n";
        return 1;
    }
    return 0;
}
