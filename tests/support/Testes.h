#pragma once
// Várias classes de teste num executável por pasta: cada arquivo registra a sua com QUORVEL_TESTE.
#include <QObject>
#include <functional>
#include <memory>

class QProcess;
class QTemporaryDir;

bool RegistraTeste(const char* nome, std::function<std::unique_ptr<QObject>()> fabrica);

// O mais que um teste espera por um processo ou por uma condição que só falta quando algo travou: folgado, para
// passar numa máquina ocupada de dois núcleos e com os sanitizadores; quem chega antes não espera nada.
constexpr int kEsperaMs = 180000;

#define QUORVEL_TESTE(Classe)                                                                                          \
    static const bool registro_##Classe = RegistraTeste(#Classe, [] { return std::make_unique<Classe>(); });

// Processos de estação dos testes de servidor: o executável de teste se chama de novo com
// "--estacao NOME ARGUMENTOS..." e roda a função registrada com esse nome.
bool RegistraEstacao(const char* nome, std::function<int(const QStringList& argumentos)> estacao);
int RodaEstacao(const QString& nome, const QStringList& argumentos); // -1 quando não há estação com o nome

// Um processo que o teste mata no meio do trabalho guarda as travas do Firebird embutido numa pasta só dele: morto com
// um mutex da memória compartilhada do motor fechado (o motor não os recupera), ele deixaria presos todos os outros
// processos da mesma pasta de travas. A pasta vive enquanto o objeto vive.
class TravasProprias
{
public:
    TravasProprias();
    ~TravasProprias();
    void aplica(QProcess& processo) const; // antes de iniciá-lo

private:
    std::unique_ptr<QTemporaryDir> m_pasta;
};
