#pragma once
// Todo arquivo que o programa grava (relatórios, exportações, configurações, fotos) passa por aqui: ele é gravado
// inteiro ou nada, e o arquivo anterior com o mesmo nome só é trocado quando o novo está todo no disco.
// A falha vira db::Erro com o motivo em português (o disco cheio com o texto de disco cheio).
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

    QString m_caminho;
    QSaveFile m_f;
    std::unique_ptr<QIODevice> m_dispositivo;
    bool m_falhou = false;
    int m_codigo = 0; // errno da escrita que falhou sem que o Qt guardasse o motivo (a escrita pela metade)
};

// O arquivo inteiro de uma vez.
void Grava(const QString& caminho, const QByteArray& conteudo);

// Para uma biblioteca que grava o arquivo pelo nome: 'grava' escreve no nome temporário que recebe, na mesma pasta,
// e devolve 0 ou o código do sistema (errno) da falha; só com 0 o temporário toma o lugar do arquivo.
void GravaPeloNome(const QString& caminho, const std::function<int(const QByteArray& temporario)>& grava);

// Mensagem de uma gravação que falhou, pelo código do sistema (errno); sem código conhecido, com o texto dado.
QString TextoFalha(const QString& caminho, int codigo, const QString& textoSistema = {});

} // namespace arquivo
