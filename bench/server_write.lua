-- wrk script: UpdatePlayerScore, every token used once (a player may score once in 10 s); each
-- wrk thread takes its own share of the tokens.
local threadCount = 0
local tokens = {}
local index = 0

function setup(thread)
  thread:set("id", threadCount)
  threadCount = threadCount + 1
end

function init(args)
  local threads = tonumber(args[2])
  local n = 0
  for line in io.lines(args[1]) do
    if n % threads == id then tokens[#tokens + 1] = line end
    n = n + 1
  end
end

function request()
  index = index % #tokens + 1
  return wrk.format("POST", "/v1/scripts/UpdatePlayerScore",
    { ["Authorization"] = "Bearer " .. tokens[index], ["Content-Type"] = "application/json" },
    '{"value":' .. math.random(0, 10000) .. '}')
end
