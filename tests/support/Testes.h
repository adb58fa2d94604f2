#pragma once
// Várias classes de teste num executável por pasta: cada arquivo registra a sua com QUORVEL_TESTE.
#include <QObject>
#include <functional>
#include <memory>

bool RegistraTeste(const char* nome, std::function<std::unique_ptr<QObject>()> fabrica);

#define QUORVEL_TESTE(Classe)                                                                                         \
    static const bool registro_##Classe = RegistraTeste(#Classe, [] { return std::make_unique<Classe>(); });
