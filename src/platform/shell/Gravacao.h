#pragma once
// Todo arquivo que o programa grava (relatórios, exportações, configurações, fotos) passa por aqui: ele é gravado
// inteiro ou nada, e o arquivo anterior com o mesmo nome só é trocado quando o novo está todo no disco.
// A falha vira db::Erro com o motivo em português (o disco cheio com o texto de disco cheio).
//
// Um processo morto no meio de uma gravação (SIGKILL, falta de energia) deixa o temporário dela. Os que têm nome são
// do programa e dizem de que processo são: ".NOME.gravando-PID-XXXXXX" (o gravado pelo nome), ".NOME.criando-PID"
// (a criação de um banco) e ".NOME.temporario-PID-XXXXXX", que anota o nome "NOME.XXXXXX" que o Qt dá ao seu
// temporário onde o disco não tem arquivos sem nome (rede, pendrive). A próxima gravação na pasta e a partida do
// programa apagam os de processos que já não existem (LimpaTemporarios).
#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <functional>
#include <memory>

namespace arquivo {

class Gravacao
{
public:
    // Abre um temporário ao lado do arquivo; db::Erro quando não consegue.
    explicit Gravacao(const QString& caminho);
    // Sem confirma(), o temporário some e o arquivo anterior fica como estava.
    ~Gravacao();
    Gravacao(const Gravacao&) = delete;
    Gravacao& operator=(const Gravacao&) = delete;

    void escreve(const QByteArray& dados);
    // Para quem escreve por conta própria (o PDF, a imagem) e não confere cada escrita: a que falhar, mesmo pela
    // metade, é lembrada e confirma() recusa.
    QIODevice* dispositivo();
    // Quem escrevia pelo dispositivo falhou por conta própria: db::Erro com a falha do disco, se houve, senão com o
    // motivo dado; nada é trocado.
    [[noreturn]] void desiste(const QString& motivo);
    // Descarrega tudo e põe o arquivo no lugar do anterior; db::Erro (e nada trocado) se alguma escrita falhou.
    void confirma();

private:
    class Dispositivo;
    bool escreveBruto(const char* dados, qint64 tamanho);
    [[noreturn]] void falha();
    void anotaTemporario();
    void esqueceAnotacao();

    QString m_caminho;
    QSaveFile m_f;
    std::unique_ptr<QIODevice> m_dispositivo;
    bool m_falhou = false;
    int m_codigo = 0;   // errno da escrita que falhou sem que o Qt guardasse o motivo (a escrita pela metade)
    QString m_anotacao; // o arquivo que anota o nome do temporário do Qt, quando ele tem nome
};

// O arquivo inteiro de uma vez.
void Grava(const QString& caminho, const QByteArray& conteudo);

// Para uma biblioteca que grava o arquivo pelo nome: 'grava' escreve no nome temporário que recebe, na mesma pasta,
// e devolve 0 ou o código do sistema (errno) da falha; só com 0 o temporário toma o lugar do arquivo.
void GravaPeloNome(const QString& caminho, const std::function<int(const QByteArray& temporario)>& grava);

// O motivo em português de uma falha do sistema (errno) ao gravar; um código sem motivo próprio vai pelo número.
QString Motivo(int codigo);

// Mensagem de uma gravação que falhou, pelo código do sistema (errno), sempre em português; sem código, com o motivo
// dado (em português) ou "motivo desconhecido".
QString TextoFalha(const QString& caminho, int codigo, const QString& motivo = {});

// O temporário de quem grava 'caminho' com um nome seu: ".NOME.MARCA-PID" na mesma pasta, com o NOME encurtado se
// o todo passar do que o disco aceita num nome (reserva ainda 'sufixo' bytes para o fim que o Qt completa).
QString Temporario(const QString& caminho, const QString& marca, int sufixo = 0);

// Apaga da pasta os temporários do programa (os três acima) deixados por processos que já não existem; os de um
// processo vivo, e o que não é exatamente um deles, ficam. Devolve quantos apagou.
int LimpaTemporarios(const QString& pasta);

} // namespace arquivo
