#pragma once
// The balance lab's report: which jobs simulated lives reached. Built from the job tree
// (its layers and links) and the life records, in the order of the lives' indices, so
// the same lives give the same report byte for byte whatever processes played them.
//
//   text  a table for the terminal: heaven and hell shares, each job's share per stage,
//         the jobs never reached, the mean morality and the questions shown per stage
//   json  the same figures and every link's count
//   csv   one row per figure: kind,stage,job,value
//   svg   the job tree, one column per stage, each link as wide as it was taken often

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/client/LifeRecord.h"

namespace LifepathApp {

struct TreeLayer {
    std::string name;  // BABY ... PENSIONER
    struct Job {
        std::string id;
        std::vector<std::string> links;  // moral, neutral, immoral; empty for none
    };
    std::vector<Job> jobs;
};

// The layers of <content>/resources/JobTreeData.json; empty (with `error` set) when it
// cannot be read.
std::vector<TreeLayer> ReadJobTree(const std::filesystem::path& contentDir, std::string& error);

class BalanceReport {
public:
    BalanceReport(std::vector<TreeLayer> tree, std::string strategy, std::uint64_t seed);

    // Records in any order; they are taken in index order.
    void Add(const LifeRecord& record);

    std::string Text() const;
    std::string Json() const;
    std::string Csv() const;
    std::string Svg() const;
    // report.json, report.csv and jobtree.svg into `folder` (made when missing); false
    // with `error` naming the file that could not be written.
    bool Write(const std::filesystem::path& folder, std::string& error) const;

    int Lives() const { return static_cast<int>(m_records.size()); }
    // Ids of the tree's jobs no finished life held.
    std::vector<std::string> NeverReached() const;

private:
    struct Figures;
    Figures Compute() const;

    std::vector<TreeLayer> m_tree;
    std::string m_strategy;
    std::uint64_t m_seed;
    std::map<int, LifeRecord> m_records;  // by index
};

}  // namespace LifepathApp
