/*
 * Turns the records of simulated lives into balance figures and prints them as a terminal table,
 * JSON, CSV and an SVG picture. ReadJobTree supplies the stages and jobs, Add collects the
 * records, and each output calls Compute to count them afresh, so nothing is cached between calls.
 * The tree decides which jobs are listed, which is how a job with no lives still shows up as zero.
 * Shares and means are taken over finished lives only. Layer index and stage index are the same
 * number throughout.
 */
#include "app/client/BalanceReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "game/screens/JobDisplayName.h"

namespace LifepathApp {
namespace {

using ZBGameplay::JobDisplayName;

constexpr std::size_t kStages = STAGES_PER_LIFE;
// Files bigger than this are no job tree.
constexpr std::uintmax_t kMostTreeBytes = 1u << 20;

// A dash stands for "no lives to divide by", which a reader can tell apart from a real 0.0%. The
// 100.0 makes the division floating point: 1 of 3 gives 33.3%.
std::string Percent(int count, int total) {
    return total > 0 ? fmt::format("{:.1f}%", 100.0 * count / total) : std::string("-");
}

// A fraction for the data files: 1 of 3 gives 0.3333. Unlike Percent it stays a number when the
// total is zero, so the column can always be parsed.
std::string Share(int count, int total) {
    return fmt::format("{:.4f}", total > 0 ? static_cast<double>(count) / total : 0.0);
}

std::string Signed(double value) {
    // The limit is half of the last printed decimal: -0.00003 is set to zero and prints as
    // +0.0000, while -0.00007 prints as -0.0001.
    if (std::fabs(value) < 0.00005) value = 0.0;  // no "-0.0000"
    return fmt::format("{:+.4f}", value);
}

// The SVG's text: & < > and quotes escaped.
std::string Escaped(const std::string& text) {
    // Each input character is looked at once and the output is never read again, so the & of an
    // added entity is not escaped a second time: a<b becomes a&lt;b.
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

bool WriteFile(const std::filesystem::path& file, const std::string& text, std::string& error) {
    // Binary mode keeps line ends as they are written on every platform, which the byte for byte
    // promise of the report needs.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so the test below also sees a write that fails only at the end,
    // such as on a full disk.
    out.close();
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace

// A wrong file as a whole gives an empty list and an error, while a single malformed node is
// skipped without a word. Success always means exactly kStages layers, which lets the report use a
// stage number as an index into the tree.
std::vector<TreeLayer> ReadJobTree(const std::filesystem::path& contentDir, std::string& error) {
    const std::filesystem::path file = contentDir / "resources" / "JobTreeData.json";
    std::error_code code;
    // The overload with an error code does not throw; a missing file sets the code and ends in the
    // same message as one that is too big.
    const std::uintmax_t size = std::filesystem::file_size(file, code);
    if (code || size > kMostTreeBytes) {
        error = "cannot read the job tree " + file.string();
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    // With exceptions turned off, broken JSON comes back as a discarded value. That is tested
    // first below, and contains comes before the [] access because reading a missing key of a
    // const object is not allowed.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("m_layers") ||
        !document["m_layers"].is_array()) {
        error = "the job tree " + file.string() + " has no m_layers list";
        return {};
    }
    std::vector<TreeLayer> layers;
    for (const nlohmann::json& layer : document["m_layers"]) {
        if (!layer.is_object()) continue;
        TreeLayer out;
        out.name = layer.value("name", std::string());
        if (layer.contains("nodes") && layer["nodes"].is_array()) {
            for (const nlohmann::json& node : layer["nodes"]) {
                if (!node.is_object() || !node.contains("name") || !node["name"].is_string()) continue;
                TreeLayer::Job job;
                job.id = node["name"].get<std::string>();
                if (node.contains("connections") && node["connections"].is_array()) {
                    for (const nlohmann::json& link : node["connections"]) {
                        // A link that is not a string is kept as an empty one, because the
                        // position in the list tells the side. For [null, "X"] the X must stay at
                        // index 1, neutral, and not slide to moral.
                        job.links.push_back(link.is_string() ? link.get<std::string>() : std::string());
                    }
                }
                out.jobs.push_back(std::move(job));
            }
        }
        layers.push_back(std::move(out));
    }
    // Layers skipped above as non-objects are missing from this count, so they make the whole tree
    // fail here instead of shifting later stages down by one.
    if (layers.size() != kStages) {
        error = "the job tree " + file.string() + " has " + std::to_string(layers.size()) + " layers, not " +
                std::to_string(kStages);
        return {};
    }
    return layers;
}

// Apart from lives, everything here counts finished lives only. The maps hold an entry only for
// jobs and links that occurred, so readers use find and take a missing key as zero.
struct BalanceReport::Figures {
    int lives = 0;
    int finished = 0;
    int hell = 0;
    // Per stage: job id -> lives that held it in that stage.
    std::array<std::map<std::string, int>, kStages> jobs;
    // Sums, not means: the outputs divide them by the number of finished lives.
    std::array<double, kStages> moralitySum{};
    std::array<long, kStages> questionSum{};
    // (stage of the source, from job, to job) -> lives that took that link.
    std::map<std::tuple<std::size_t, std::string, std::string>, int> links;
};

// Json and Csv look up the stage name of each counted link in the tree, so once finished lives are
// added the tree must have the kStages layers ReadJobTree gives on success.
BalanceReport::BalanceReport(std::vector<TreeLayer> tree, std::string strategy, std::uint64_t seed)
    : m_tree(std::move(tree)), m_strategy(std::move(strategy)), m_seed(seed) {}

void BalanceReport::Add(const LifeRecord& record) {
    // A second record with the same index replaces the first, so a life is never counted twice.
    m_records[record.index] = record;
}

BalanceReport::Figures BalanceReport::Compute() const {
    Figures figures;
    figures.lives = static_cast<int>(m_records.size());
    // The map runs in index order, whatever order the records were added in. Floating point sums
    // can depend on the order of adding, so this keeps the mean morality identical between runs.
    for (const auto& [index, record] : m_records) {
        // An unfinished life still counts in lives; Text prints the difference as unfinished.
        if (!record.finished) continue;
        ++figures.finished;
        if (record.hell) ++figures.hell;
        for (std::size_t s = 0; s < kStages; ++s) {
            ++figures.jobs[s][record.jobs[s]];
            figures.moralitySum[s] += record.morality[s];
            figures.questionSum[s] += record.questions[s];
            // The last stage has no successor, so a life adds kStages - 1 links. They come from
            // the jobs held in a row, without asking whether the tree has such a link.
            if (s + 1 < kStages) ++figures.links[{s, record.jobs[s], record.jobs[s + 1]}];
        }
    }
    return figures;
}

std::vector<std::string> BalanceReport::NeverReached() const {
    const Figures figures = Compute();
    std::vector<std::string> never;
    for (std::size_t s = 0; s < m_tree.size() && s < kStages; ++s) {
        for (const TreeLayer::Job& job : m_tree[s].jobs) {
            // The search stays within the job's own stage: the same id held in another stage does
            // not count as reached. Without finished lives, every job of the tree is returned.
            const auto held = figures.jobs[s].find(job.id);
            if (held == figures.jobs[s].end() || held->second == 0) never.push_back(job.id);
        }
    }
    return never;
}

std::string BalanceReport::Text() const {
    const Figures f = Compute();
    std::string out = fmt::format("balance lab: {} lives, --autoplay {}, --seed {}\n", f.lives, m_strategy, m_seed);
    if (f.finished != f.lives) out += fmt::format("unfinished lives: {}\n", f.lives - f.finished);
    out += fmt::format("heaven {}  hell {}\n\n", Percent(f.finished - f.hell, f.finished), Percent(f.hell, f.finished));
    out += fmt::format("{:<10} {:<22} {:>8}\n", "stage", "job", "share");
    for (std::size_t s = 0; s < m_tree.size() && s < kStages; ++s) {
        for (const TreeLayer::Job& job : m_tree[s].jobs) {
            const auto held = f.jobs[s].find(job.id);
            const int count = held == f.jobs[s].end() ? 0 : held->second;
            out += fmt::format("{:<10} {:<22} {:>8}\n", m_tree[s].name, JobDisplayName(job.id),
                               Percent(count, f.finished));
        }
    }
    const std::vector<std::string> never = NeverReached();
    out += "\nnever reached: ";
    if (never.empty()) out += "none";
    for (std::size_t i = 0; i < never.size(); ++i) out += (i ? ", " : "") + JobDisplayName(never[i]);
    out += fmt::format("\n\n{:<10} {:>14} {:>16}\n", "stage", "mean morality", "questions shown");
    for (std::size_t s = 0; s < m_tree.size() && s < kStages; ++s) {
        // With no finished life the sums are zero, so dividing by 1 prints plain zeros instead of
        // 0/0. Json and Csv do the same.
        const double n = f.finished > 0 ? f.finished : 1;
        out += fmt::format("{:<10} {:>14} {:>16}\n", m_tree[s].name, Signed(f.moralitySum[s] / n),
                           fmt::format("{:.2f}", static_cast<double>(f.questionSum[s]) / n));
    }
    return out;
}

std::string BalanceReport::Json() const {
    const Figures f = Compute();
    // The ordered kind keeps keys in the order they are set here; the plain json type would sort
    // them by name.
    nlohmann::ordered_json report;
    report["lives"] = f.lives;
    report["finished"] = f.finished;
    report["strategy"] = m_strategy;
    report["seed"] = m_seed;
    report["heaven"] = f.finished - f.hell;
    report["hell"] = f.hell;
    nlohmann::ordered_json stages = nlohmann::ordered_json::array();
    const double n = f.finished > 0 ? f.finished : 1;
    for (std::size_t s = 0; s < m_tree.size() && s < kStages; ++s) {
        nlohmann::ordered_json stage;
        stage["stage"] = m_tree[s].name;
        // Written as text with fixed decimals, so the file repeats byte for byte.
        stage["meanMorality"] = Signed(f.moralitySum[s] / n);
        stage["questionsShown"] = fmt::format("{:.4f}", static_cast<double>(f.questionSum[s]) / n);
        nlohmann::ordered_json jobs = nlohmann::ordered_json::array();
        for (const TreeLayer::Job& job : m_tree[s].jobs) {
            const auto held = f.jobs[s].find(job.id);
            const int count = held == f.jobs[s].end() ? 0 : held->second;
            nlohmann::ordered_json entry;
            entry["job"] = job.id;
            entry["lives"] = count;
            entry["share"] = Share(count, f.finished);
            jobs.push_back(entry);
        }
        stage["jobs"] = jobs;
        stages.push_back(stage);
    }
    report["stages"] = stages;
    nlohmann::ordered_json links = nlohmann::ordered_json::array();
    // Links come sorted by stage, then from, then to, since that is the map's key. Only links
    // taken at least once are listed.
    for (const auto& [key, count] : f.links) {
        nlohmann::ordered_json link;
        link["fromStage"] = m_tree[std::get<0>(key)].name;
        link["from"] = std::get<1>(key);
        link["to"] = std::get<2>(key);
        link["lives"] = count;
        links.push_back(link);
    }
    report["links"] = links;
    report["neverReached"] = NeverReached();
    return report.dump(2) + "\n";
}

std::string BalanceReport::Csv() const {
    const Figures f = Compute();
    const double n = f.finished > 0 ? f.finished : 1;
    // Every row fills these four columns, leaving blank what does not apply: a lives row has no
    // stage or job, and a never_reached row has no value.
    std::string out = "kind,stage,job,value\n";
    out += fmt::format("lives,,,{}\n", f.lives);
    out += fmt::format("heaven,,,{}\n", Share(f.finished - f.hell, f.finished));
    out += fmt::format("hell,,,{}\n", Share(f.hell, f.finished));
    for (std::size_t s = 0; s < m_tree.size() && s < kStages; ++s) {
        for (const TreeLayer::Job& job : m_tree[s].jobs) {
            const auto held = f.jobs[s].find(job.id);
            out += fmt::format("job_share,{},{},{}\n", m_tree[s].name, job.id,
                               Share(held == f.jobs[s].end() ? 0 : held->second, f.finished));
        }
        out += fmt::format("mean_morality,{},,{}\n", m_tree[s].name, Signed(f.moralitySum[s] / n));
        out += fmt::format("questions_shown,{},,{:.4f}\n", m_tree[s].name, static_cast<double>(f.questionSum[s]) / n);
    }
    for (const auto& [key, count] : f.links) {
        // The job column holds both ends of the link, joined by >, under the stage of the source.
        out +=
            fmt::format("link,{},{}>{},{}\n", m_tree[std::get<0>(key)].name, std::get<1>(key), std::get<2>(key), count);
    }
    for (const std::string& job : NeverReached()) out += fmt::format("never_reached,,{},\n", job);
    return out;
}

// SVG paints in document order, so the background comes first, then the links, then the nodes that
// cover the ends of the lines. Changing the order of these blocks changes what is hidden.
std::string BalanceReport::Svg() const {
    const Figures f = Compute();
    constexpr int kColumn = 230;
    constexpr int kRow = 56;
    constexpr int kTop = 90;
    constexpr int kLeft = 90;
    // Starts at 1 so that a tree without jobs still gets the height of one row.
    std::size_t tallest = 1;
    for (const TreeLayer& layer : m_tree) tallest = std::max(tallest, layer.jobs.size());
    const int width = kLeft * 2 + kColumn * static_cast<int>(kStages - 1) + 60;
    const int height = kTop + kRow * static_cast<int>(tallest) + 40;
    // Where each job's node sits: its column, centred in the tallest column's height.
    std::map<std::pair<std::size_t, std::string>, std::pair<int, int>> at;
    for (std::size_t s = 0; s < m_tree.size() && s < kStages; ++s) {
        const auto& jobs = m_tree[s].jobs;
        // Half the height of the missing rows. With 5 rows in the tallest column and 2 jobs here
        // it is 3 * 56 / 2 = 84, putting the nodes at y 202 and 258, around the middle at 230.
        const int offset = (static_cast<int>(tallest) - static_cast<int>(jobs.size())) * kRow / 2;
        for (std::size_t j = 0; j < jobs.size(); ++j) {
            at[{s, jobs[j].id}] = {kLeft + kColumn * static_cast<int>(s),
                                   kTop + offset + kRow * static_cast<int>(j) + kRow / 2};
        }
    }
    // Taken over all counted links, including those the tree does not have and which are not
    // drawn, so the widest drawn line can be thinner than the full width.
    int most = 1;
    for (const auto& [key, count] : f.links) most = std::max(most, count);

    std::string out = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\" viewBox=\"0 0 {} {}\" "
        "font-family=\"DejaVu Sans\">\n",
        width, height, width, height);
    out += fmt::format("<rect width=\"{}\" height=\"{}\" fill=\"#1c1c26\"/>\n", width, height);
    out += fmt::format(
        "<text x=\"{}\" y=\"34\" fill=\"#ffffff\" font-size=\"20\" text-anchor=\"middle\">{} lives, --autoplay {}, "
        "--seed {}: heaven {}, hell {}</text>\n",
        width / 2, f.lives, Escaped(m_strategy), m_seed, Percent(f.finished - f.hell, f.finished),
        Percent(f.hell, f.finished));
    for (std::size_t s = 0; s < m_tree.size() && s < kStages; ++s) {
        out +=
            fmt::format("<text x=\"{}\" y=\"66\" fill=\"#c8c8d8\" font-size=\"15\" text-anchor=\"middle\">{}</text>\n",
                        kLeft + kColumn * static_cast<int>(s), Escaped(m_tree[s].name));
    }
    // Every authored link, faint; the taken ones as wide as they were taken often, in
    // the colour of their side (moral green, neutral grey, immoral red).
    static constexpr const char* kSideColours[] = {"#4cbb5c", "#a8a8b8", "#e0483c"};
    for (std::size_t s = 0; s + 1 < m_tree.size() && s + 1 < kStages; ++s) {
        for (const TreeLayer::Job& job : m_tree[s].jobs) {
            // The index picks the colour as well, so it must stay below the three entries of
            // kSideColours.
            for (std::size_t side = 0; side < job.links.size() && side < 3; ++side) {
                const auto to = at.find({s + 1, job.links[side]});
                // A link is drawn only if it names a job in the very next stage; an empty side or
                // an id not found there is passed over.
                if (job.links[side].empty() || to == at.end()) continue;
                const auto [x0, y0] = at[{s, job.id}];
                const auto [x1, y1] = to->second;
                const auto taken = f.links.find({s, job.id, job.links[side]});
                const int count = taken == f.links.end() ? 0 : taken->second;
                // Taken links range from just over 1.5 up to 17.5 wide: with most at 40, a count
                // of 20 gives 1.5 + 8 = 9.5. Untaken ones get 1.0, thinner than any taken link.
                const double stroke = count > 0 ? 1.5 + 16.0 * count / most : 1.0;
                out += fmt::format(
                    "<g><title>{} to {}: {}</title><line x1=\"{}\" y1=\"{}\" x2=\"{}\" y2=\"{}\" stroke=\"{}\" "
                    "stroke-width=\"{:.2f}\" stroke-opacity=\"{}\" stroke-linecap=\"round\"/></g>\n",
                    Escaped(job.id), Escaped(job.links[side]), count, x0, y0, x1, y1,
                    count > 0 ? kSideColours[side] : "#55556a", stroke, count > 0 ? "0.85" : "0.6");
            }
        }
    }
    // Nodes are filled yellow once a finished life held the job in this stage and dark otherwise,
    // with the share written below.
    for (std::size_t s = 0; s < m_tree.size() && s < kStages; ++s) {
        for (const TreeLayer::Job& job : m_tree[s].jobs) {
            const auto [x, y] = at[{s, job.id}];
            const auto held = f.jobs[s].find(job.id);
            const int count = held == f.jobs[s].end() ? 0 : held->second;
            out += fmt::format(
                "<circle cx=\"{}\" cy=\"{}\" r=\"9\" fill=\"{}\" stroke=\"#ffffff\" stroke-width=\"1.5\"/>\n", x, y,
                count > 0 ? "#ffd75a" : "#3a3a48");
            out += fmt::format(
                "<text x=\"{}\" y=\"{}\" fill=\"#ffffff\" stroke=\"none\" font-size=\"12\" text-anchor=\"middle\">{} "
                "{}</text>\n",
                x, y + 24, Escaped(JobDisplayName(job.id)), Percent(count, f.finished));
        }
    }
    out += "</svg>\n";
    return out;
}

bool BalanceReport::Write(const std::filesystem::path& folder, std::string& error) const {
    std::error_code code;
    // A folder that already exists is no error here; missing parent folders are made too.
    std::filesystem::create_directories(folder, code);
    if (code) {
        error = "cannot make the report folder " + folder.string() + ": " + code.message();
        return false;
    }
    // The && stops at the first failure, so error names that file. Files written before it stay in
    // the folder, and old ones are overwritten.
    return WriteFile(folder / "report.json", Json(), error) && WriteFile(folder / "report.csv", Csv(), error) &&
           WriteFile(folder / "jobtree.svg", Svg(), error);
}

}  // namespace LifepathApp
