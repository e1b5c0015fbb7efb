/*
 * Files the port, ADC and comparator statements in the registry, each as a newly made object with
 * the keywords and the help key it goes under.
 */
#include "core/statement.h"
#include "statements/ports_analog/adc_statements.h"
#include "statements/ports_analog/comparator_statements.h"
#include "statements/ports_analog/io_statements.h"
#include "statements/ports_analog/wait_loop_statement.h"
#include "statements/registration.h"

namespace trell {
void RegisterPortsAnalogStatements(StatementRegistry& r) {
    // One class serves the whole table: each object keeps just its type and looks the rest up, so
    // a new table row is registered here by itself.
    for (const IOStatementInfo& info : AllIOStatements())
        r.add(std::make_unique<IOStatement>(info.type), {info.keyword}, info.helpKey);

    r.add(std::make_unique<ADCConfigStatement>(), {"ADC_CONFIG"}, "ADC_Config");
    // On, off and start each need a single bit instruction on ADCON0, so the row is passed as data
    // and no class of its own is needed.
    r.add(std::make_unique<FixedStatement>("ADC_On", "ADC_On", std::vector<std::string>{"BSF    ADCON0, ADON"}),
          {"ADC_ON"}, "ADC_On");
    r.add(std::make_unique<FixedStatement>("ADC_Off", "ADC_Off", std::vector<std::string>{"BCF    ADCON0, ADON"}),
          {"ADC_OFF"}, "ADC_Off");
    r.add(std::make_unique<FixedStatement>("ADC_Start", "ADC_Start", std::vector<std::string>{"BSF    ADCON0, GO"}),
          {"ADC_START"}, "ADC_Start");
    r.add(std::make_unique<WaitLoopStatement>(WaitLoopStatement::Type::ADC), {"ADC_WAIT"}, "ADC_Wait");
    r.add(std::make_unique<ADCStoreStatement>(), {"ADC_STORE"}, "ADC_Store");

    r.add(std::make_unique<ComparatorConfigStatement>(), {"COMPARATOR_CONFIG"}, "Comparator_Config");
    r.add(std::make_unique<ComparatorReadStatement>(), {"COMPARATOR_READ"}, "Comparator_Read");
    r.add(std::make_unique<WaitLoopStatement>(WaitLoopStatement::Type::Comparator), {"COMPARATOR_WAIT"},
          "Comparator_Wait");
}
}  // namespace trell
